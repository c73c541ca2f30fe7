#include "answers/readings.h"

#include "answers/fallback_filters.h"
#include "placestore/silent_listener.h"

namespace norv {

namespace {

// How a step of the order takes the runs of the name: each run, longest first, or the whole
// name part alone (run 0, also for a reading of no run).
enum class Runs : uint8_t { Each, First };

struct Step {
  Reading& reading;
  Runs runs;
  Where where;
};

// The first step of `steps` that answers. Steps of Runs::Each that follow one another are
// taken together, run by run: each run is read every way of the group before the next,
// shorter, run is read at all.
Choice FirstAnswer(const Step* steps, size_t count, size_t runCount) {
  for (size_t i = 0; i < count;) {
    size_t end = i + 1;
    if (steps[i].runs == Runs::Each) {
      while (end < count && steps[end].runs == Runs::Each) ++end;
    }
    const size_t runs = steps[i].runs == Runs::Each ? runCount : 1;
    for (size_t run = 0; run < runs; ++run) {
      for (size_t k = i; k < end; ++k) {
        if (steps[k].reading.Answers(run, steps[k].where))
          return {&steps[k].reading, run, steps[k].where};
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
      all_(NameReading(query), SpellingReading(query), PostcodeReading(query),
           NearestReading(query), ReceiverReading(query, receivers)) {}

Choice Readings::Decide() {
  auto& name = std::get<NameReading>(all_);
  auto& spelling = std::get<SpellingReading>(all_);
  auto& postcode = std::get<PostcodeReading>(all_);
  auto& nearest = std::get<NearestReading>(all_);
  auto& receivers = std::get<ReceiverReading>(all_);
  // A number is read by the receivers alone. Else the first step, the name as written in the
  // state and postcode given, answers most often, and from a pass of its own that unpacks
  // far fewer names than the pass of all readings.
  if (!query_.byPostcode) {
    if (name.AnswersFromItsOwnPass(places_, kept_)) return {&name, 0, Where::Given};
    NoticePlaces();
  }
  // The order of the readings.
  const Step order[] = {
      {name, Runs::Each, Where::Given},           // "RICHMOND in VIC:"
      {spelling, Runs::Each, Where::Given},       // "as MOUNT ISA:"
      {name, Runs::First, Where::Elsewhere},      // "MALENY, not in NSW:"
      {spelling, Runs::First, Where::Elsewhere},  // "as MOUNT ISA, not in NSW:"
      {postcode, Runs::First, Where::Given},      // "in QLD 4552:"
      {postcode, Runs::First, Where::Elsewhere},  // "4552, not in NSW:"
      {nearest, Runs::First, Where::Given},       // "nearest names to PARRAMATA:"
      {nearest, Runs::First, Where::Elsewhere},   // "nearest names to RICHMUND, not in NSW:"
      {receivers, Runs::First, Where::Given},     // "large-volume receivers (...):"
  };
  return FirstAnswer(order, std::size(order), query_.words.runCount);
}

void Readings::NoticePlaces() {
  const PlaceWords& words = query_.words;
  std::apply([](auto&... reading) { (reading.Reset(), ...); }, all_);
  kept_.Clear();
  // Names that can match none of the readings are not unpacked: the runs are the last words
  // of one another, so what the shortest needs, all need.
  const size_t shortest = words.runCount == 0 ? 0 : words.runCount - 1;
  const FallbackFilters filters(words, query_.folded[shortest],
                                words.runCount == 0 ? nullptr : &*query_.nearest[0],
                                places_.fragments);
  auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
    return filters.MayMatch(packed, size);
  };
  SilentListener silent;
  PlaceCursor cursor(silent, places_);
  PlaceRecord place;
  PassNotes notes;
  FoldedText folded;
  ForEachCandidate(cursor, place, mayMatch, [&](const PlaceRecord& record) {
    SeenPlace seen(record, words.Admits(record.state, record.postcode), folded);
    bool noticed = false;
    std::apply([&](auto&... reading) { ((noticed |= reading.Notice(seen, notes)), ...); }, all_);
    notes.matched = notes.matched || seen.matched;
    if (noticed) kept_.Keep(record);
    return true;
  });
}

}  // namespace norv
