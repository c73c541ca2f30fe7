#include "answers/name_reading.h"

#include "answers/name_pass.h"
#include "placestore/name_filter.h"
#include "placestore/silent_listener.h"
#include "text/buffer_search.h"

namespace norv {

int NameReading::NoticeName(const PlaceRecord& record, bool admitted) {
  const std::string_view text = record.name.view();
  int matched = 0;
  // The runs are the last words of one another: a name that does not hold the shortest holds
  // none.
  const PlaceWords& words = query_.words;
  if (FirstOccurrence(text, words.runs[words.runCount - 1].view()) == 0) return 0;
  for (size_t r = 0; r < words.runCount; ++r) {
    Finds& f = finds_[r];
    const std::string_view run = words.runs[r].view();
    if (r > 0 && admitted && text == run) f.named = true;
    if (FirstOccurrence(text, run) == 0) continue;
    f.any = true;
    f.in = f.in || admitted;
    matched |= r == 0 ? SeenPlace::WholeMatched : SeenPlace::SomeRunMatched;
  }
  return matched;
}

bool NameReading::AnswersFromItsOwnPass(const PlaceData& places) {
  const PlaceWords& words = query_.words;
  if (!words.HasPlaceWords() || words.runCount == 0) return false;
  const std::string_view shortest = words.runs[words.runCount - 1].view();
  kept_.Clear();
  ownPass_ = true;
  // As the name search reads the list: the record masks first, then the filter.
  auto visit = [&](const PlaceRecord& record) {
    if (NoticeName(record, words.Admits(record.state, record.postcode)) != 0) kept_.Keep(record);
    return true;
  };
  PassOverNamesHolding(places, shortest, visit);
  return finds_[0].in;
}

void NameReading::Reset() {
  if (ownPass_) return;
  for (Finds& f : finds_) f = Finds();
  kept_.Clear();
}

bool NameReading::NoticeWithPlaceWords(SeenPlace& place) {
  const int matched = NoticeName(place.record, place.admitted);
  place.Matched(matched);
  if (matched != 0) kept_.Keep(place.record);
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
