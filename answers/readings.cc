#include "answers/readings.h"

#include <type_traits>

#include "answers/fallback_filters.h"
#include "answers/name_pass.h"
#include "answers/word_folds.h"

namespace norv {

namespace {

// How a step of the order takes the runs of the name: each run, longest first, or the whole
// name part alone (run 0, also for a reading of no run).
enum class Runs : uint8_t { Each, First };

// A step of the order: the reading (its place in Readings::all_), how it takes the runs, and
// which places it lists. The order is a table of the program's, not made at each run.
struct Step {
  uint8_t reading;
  Runs runs;
  Where where;
};

// The first step of `steps` that answers. Steps of Runs::Each that follow one another are
// taken together, run by run: each run is read every way of the group before the next,
// shorter, run is read at all.
template <size_t N>
Choice FirstAnswer(const Step (&steps)[N], Reading* const* readings, size_t runCount) {
  for (size_t i = 0; i < N;) {
    size_t end = i + 1;
    if (steps[i].runs == Runs::Each) {
      while (end < N && steps[end].runs == Runs::Each) ++end;
    }
    const size_t runs = steps[i].runs == Runs::Each ? runCount : 1;
    for (size_t run = 0; run < runs; ++run) {
      for (size_t k = i; k < end; ++k) {
        Reading& reading = *readings[steps[k].reading];
        if (reading.Answers(run, steps[k].where)) return {&reading, run, steps[k].where};
      }
    }
    i = end;
  }
  return {};
}

}  // namespace

Readings::Readings(const QueryReading& query, const PlaceData& places, const PlaceData& receivers)
    : query_(query),
      places_(places),
      args_{query, places, receivers},
      all_(args_, args_, args_, args_, args_, args_, args_, args_, args_, args_) {}

Choice Readings::Decide() {
  auto& name = std::get<NameReading>(all_);
  // A number is read by the readings of numbers alone. Else the first step, the name as
  // written in the state and postcode given, answers most often, and from a pass of its own
  // that unpacks far fewer names than the pass of all readings.
  if (query_.plain.empty()) return {};
  if (!query_.byPostcode) {
    if (name.AnswersFromItsOwnPass(places_)) return {&name, 0, Where::Given};
    NoticePlaces();
  }
  // The readings by their place in all_, and the order of them.
  Reading* const readings[] = {&std::get<0>(all_), &std::get<1>(all_), &std::get<2>(all_),
                               &std::get<3>(all_), &std::get<4>(all_), &std::get<5>(all_),
                               &std::get<6>(all_), &std::get<7>(all_), &std::get<8>(all_),
                               &std::get<9>(all_)};
  enum : uint8_t {
    Name,
    Spelling,
    Other,
    Postcode,
    Nearest,
    Receivers,
    Short,
    NearCodes,
    Split,
    Suburb
  };
  static_assert(std::is_same_v<std::tuple_element_t<Suburb, decltype(all_)>, SuburbReading>);
  static constexpr Step Order[] = {
      {Split, Runs::First, Where::Elsewhere},     // "in postcode 4552:" (its own places)
      {Name, Runs::Each, Where::Given},           // "RICHMOND in VIC:"
      {Spelling, Runs::Each, Where::Given},       // "as MOUNT ISA:"
      {Suburb, Runs::Each, Where::Given},         // "as BONDI in NSW:" (the whole name part)
      {Name, Runs::First, Where::Elsewhere},      // "MALENY, not in NSW:"
      {Spelling, Runs::First, Where::Elsewhere},  // "as MOUNT ISA, not in NSW:"
      {Other, Runs::First, Where::Given},         // "as NORTH SYDNEY:", "as ADELAIDE:"
      {Other, Runs::First, Where::Elsewhere},     // "as NORTH SYDNEY, not in VIC:"
      {Postcode, Runs::First, Where::Given},      // "in QLD 4552:"
      {Postcode, Runs::First, Where::Elsewhere},  // "4552, not in NSW:"
      {Short, Runs::First, Where::Given},         // "as FREMANTLE:"
      {Short, Runs::First, Where::Elsewhere},     // "as FREMANTLE, not in NSW:"
      {Nearest, Runs::First, Where::Given},       // "nearest names to PARRAMATA:"
      {Nearest, Runs::First, Where::Elsewhere},   // "nearest names to RICHMUND, not in NSW:"
      {NearCodes, Runs::First, Where::Given},     // "postcodes one digit from 45522:"
      {Receivers, Runs::First, Where::Given},     // "large-volume receivers (...):"
  };
  return FirstAnswer(Order, readings, query_.words.runCount);
}

void Readings::NoticePlaces() {
  const PlaceWords& words = query_.words;
  std::apply([](auto&... reading) { (reading.Reset(), ...); }, all_);
  kept_.Clear();
  FoldedText folded;
  // Where the name as written is known (or no reading looks for it), a name none of whose words
  // begins as a run does can be noticed by no reading of a name.
  const bool byWordStart = words.runCount > 0 && !std::get<NameReading>(all_).Notices();
  auto visit = [&](const PlaceRecord& record) {
    const bool begins = words.runCount > 0 && query_.BeginsAWord(record.name);
    if (byWordStart && !begins) return true;
    SeenPlace seen(record, words.Admits(record.state, record.postcode), folded);
    seen.begins = begins;
    bool noticed = false;
    std::apply([&](auto&... reading) { ((noticed |= reading.Notice(seen)), ...); }, all_);
    if (noticed) kept_.Keep(record);
    return true;
  };
  // A postcode's places alone are known by the postcode.
  if (words.runCount == 0) return PassOverPostcode(places_, words.postcode, visit);
  // Names that can match none of the readings are not unpacked: the runs are the last words
  // of one another, so what the shortest needs, all need.
  FallbackFilters filters(words, query_.folded[words.runCount - 1], nullptr, places_.fragments);
  // Those none of whose words begins as wanted are ruled out by the filters where they can tell
  // the words' first letters.
  if (byWordStart) filters.WantWordsBeginningWith(query_.FirstLetters());
  PassOverNames(places_, RequiredLetters(), filters, visit);
}

// The letters that every name a reading can notice holds, for the record masks: what each way
// of matching needs, in common. The name as written needs the letters of the shortest run
// (where the pass looks for it), a spelling those of its folded form but the ones a name's own
// folds bring in. (The nearest names have a pass of their own.)
uint32_t Readings::RequiredLetters() const {
  const PlaceWords& words = query_.words;
  if (words.runCount == 0) return 0;
  const size_t last = words.runCount - 1;
  uint32_t common = LetterBits;
  if (std::get<NameReading>(all_).Notices()) common &= LettersOf(words.runs[last].view());
  if (!query_.folded[last].overflow) common &= query_.folded[last].letters & ~AllBroughtLetters;
  return common;
}

}  // namespace norv
