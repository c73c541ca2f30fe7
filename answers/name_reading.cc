#include "answers/name_reading.h"

#include "placestore/name_filter.h"
#include "placestore/silent_listener.h"
#include "text/buffer_search.h"

namespace norv {

int NameReading::NoticeName(const PlaceRecord& record, bool admitted) {
  const std::string_view text = record.name.view();
  int matched = 0;
  for (size_t r = 0; r < query_.words.runCount; ++r) {
    Finds& f = finds_[r];
    const std::string_view run = query_.words.runs[r].view();
    if (r > 0 && text == run) f.named = true;
    if (FirstOccurrence(text, run) == 0) continue;
    f.any = true;
    f.in = f.in || admitted;
    matched |= r == 0 ? SeenPlace::WholeMatched : SeenPlace::SomeRunMatched;
  }
  return matched;
}

bool NameReading::AnswersFromItsOwnPass(const PlaceData& places, KeptPlaces& kept) {
  const PlaceWords& words = query_.words;
  if (!words.HasPlaceWords() || words.runCount == 0) return false;
  SilentListener silent;
  PlaceCursor cursor(silent, places);
  PlaceRecord place;
  const std::string_view shortest = words.runs[words.runCount - 1].view();
  const NameFilter filter(shortest, places.fragments);
  auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
    return filter.MayHold(packed, size);
  };
  kept.Clear();
  // As the name search reads the list: the record masks first, then the filter.
  ForEachNameCandidate(cursor, place, LettersOf(shortest), mayMatch,
                       [&](const PlaceRecord& record) {
                         const bool admitted = words.Admits(record.state, record.postcode);
                         if (NoticeName(record, admitted) != 0) kept.Keep(record);
                         return true;
                       });
  return finds_[0].in;
}

void NameReading::Reset() {
  for (Finds& f : finds_) f = Finds();
}

bool NameReading::NoticeWithPlaceWords(SeenPlace& place) {
  const int matched = NoticeName(place.record, place.admitted);
  place.Matched(matched);
  return matched != 0;
}

bool NameReading::Answers(size_t run, Where where) {
  const PlaceWords& words = query_.words;
  if (!words.HasPlaceWords() || run >= words.runCount) return false;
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
