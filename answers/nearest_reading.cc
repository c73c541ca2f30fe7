#include "answers/nearest_reading.h"

#include <algorithm>

namespace norv {

bool NearestReading::NoticeNear(SeenPlace& place) {
  const NearestSearch& search = *query_.nearest[0];
  if (!search.Applies() || query_.folded[0].overflow) return false;
  const FoldedText& name = place.Key();
  if (!search.MayBeNearLetters(name.letters)) return false;
  const int distance = search.Distance(name.view(), name.wordStart);
  if (place.admitted) nearestIn_ = std::min(nearestIn_, distance);
  nearestAny_ = std::min(nearestAny_, distance);
  return distance <= search.MostEdits();
}

bool NearestReading::Answers(size_t run, Where where) {
  if (run != 0 || query_.words.runCount == 0) return false;
  const int most = query_.nearest[0]->MostEdits();
  if (where == Where::Given) return nearestIn_ <= most;
  return query_.words.HasPlaceWords() && nearestAny_ <= most;
}

void NearestReading::Head(HeadingText& text, size_t run, Where where) const {
  text.Append("nearest names to ");
  text.Append(query_.words.runs[run].view());
  AppendWhere(text, where);
  text.Append(':');
}

bool NearestReading::Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) {
  const int distance = where == Where::Given ? nearestIn_ : nearestAny_;
  FoldName(record.name.view(), listed_);
  const NearestSearch& search = *query_.nearest[run];
  if (search.Distance(listed_.view(), listed_.wordStart) != distance) return false;
  const NameSpan inKey = search.Span(listed_.view(), distance, listed_.wordStart);
  if (inKey.end <= inKey.begin) return false;
  bold.p = listed_.from[inKey.begin] + 1;
  bold.length = listed_.to[inKey.end - 1] - listed_.from[inKey.begin];
  return true;
}

}  // namespace norv
