#include "answers/name_reading.h"

#include "answers/name_pass.h"
#include "placestore/name_filter.h"
#include "text/buffer_search.h"

namespace norv {

bool NameReading::NoticeName(const PlaceRecord& record, bool admitted) {
  const std::string_view text = record.name.view();
  bool matched = false;
  // The runs are the last words of one another: a name that does not hold the shortest holds
  // none.
  const PlaceWords& words = query_.words;
  // A place that the place words do not allow answers only for the whole name part, elsewhere.
  if (!admitted) {
    if (FirstOccurrence(text, words.runs[0].view()) == 0) return false;
    finds_[0].any = true;
    return true;
  }
  if (FirstOccurrence(text, words.runs[words.runCount - 1].view()) == 0) return false;
  for (size_t r = 0; r < words.runCount; ++r) {
    Finds& f = finds_[r];
    const std::string_view run = words.runs[r].view();
    if (r > 0 && admitted && text == run) f.named = true;
    if (FirstOccurrence(text, run) == 0) continue;
    f.any = true;
    f.in = f.in || admitted;
    matched = true;
  }
  return matched;
}

bool NameReading::AnswersFromItsOwnPass(const PlaceData& places) {
  const PlaceWords& words = query_.words;
  if (!words.HasPlaceWords() || words.runCount == 0) return false;
  const std::string_view shortest = words.runs[words.runCount - 1].view();
  kept_.Clear();
  ownPass_ = true;
  auto visit = [&](const PlaceRecord& record) {
    if (NoticeName(record, words.Admits(record.state, record.postcode))) kept_.Keep(record);
    return true;
  };
  // As the name search reads the list: the record masks first, then the filter.
  if (!words.hasPostcode) {
    PassOverNamesHolding(places, shortest, visit);
    return finds_[0].in;
  }
  // A place of another postcode than the one given answers only for the whole name part,
  // elsewhere: its name must hold that, which the filter tests with all its characters (a
  // blank, say), not only the shortest run's, and its length, from the lengths of its pieces.
  const std::string_view whole = words.runs[0].view();
  const NameFilter shortestFilter(shortest, places.fragments);
  const NameFilter wholeFilter(whole, places.fragments);
  uint8_t pieceLength[256];
  for (int b = 0; b < 256; ++b)
    pieceLength[b] = b < FirstFragmentCode || b > LastFragmentCode || places.fragments == nullptr
                         ? b != 0
                         : uint8_t((*places.fragments)[b - FirstFragmentCode].size());
  auto mayMatch = [&](const PlaceSeenPacked& seen) {
    if (seen.postcode == words.postcode) return shortestFilter.MayHold(seen.packed, seen.size);
    if (!wholeFilter.MayHold(seen.packed, seen.size)) return false;
    size_t length = 0;
    for (size_t i = 0; i < seen.size; ++i) length += pieceLength[seen.packed[i]];
    return length >= whole.size();
  };
  PassOverNames(places, LettersOf(shortest), mayMatch, visit, shortest);
  return finds_[0].in;
}

void NameReading::Reset() {
  if (ownPass_) return;
  for (Finds& f : finds_) f = Finds();
  kept_.Clear();
}

bool NameReading::NoticeWithPlaceWords(SeenPlace& place) {
  if (NoticeName(place.record, place.admitted)) kept_.Keep(place.record);
  return false;
}

bool NameReading::Answers(size_t run, Where where) {
  const PlaceWords& words = query_.words;
  if (run >= words.runCount || (!words.HasPlaceWords() && run == 0)) return false;
  const Finds& f = finds_[run];
  if (where == Where::Given) return f.in && (run == 0 || f.named);
  return run == 0 && f.any;
}

void NameReading::Head(HeadingText& text, size_t run, Where where) const {
  text.Append(query_.words.runs[run].view());
  AppendWhere(text, where);
  text.Append(':');
}

bool NameReading::Lists(const PlaceRecord& record, size_t run, Where, Bold& bold) {
  bold.length = query_.words.runs[run].size();
  bold.p = FirstOccurrence(record.name.view(), query_.words.runs[run].view());
  return bold.p > 0;
}

}  // namespace norv
