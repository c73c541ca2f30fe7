#include "answers/nearest_reading.h"

#include <algorithm>

namespace norv {

bool NearestReading::NoticeNear(SeenPlace& place) {
  const NearestSearch& search = *query_.nearest[0];
  const NearWords& near = *query_.near;
  if (!near.Applies() || !search.Applies() || query_.folded[0].overflow) return false;
  const FoldedText& name = place.Key();
  // The quick tests with the blanks left out, which any name near word by word passes.
  if (!search.MayBeNearLetters(name.letters) || !search.MayBeNear(name.view())) return false;
  const int distance = near.Of(name).distance;
  if (place.admitted) nearestIn_ = std::min(nearestIn_, distance);
  nearestAny_ = std::min(nearestAny_, distance);
  if (distance <= near.MostEdits()) kept_.Keep(place.record);
  return false;
}

bool NearestReading::Answers(size_t run, Where where) {
  if (run != 0 || query_.words.runCount == 0) return false;
  const int most = query_.near->MostEdits();
  if (where == Where::Given) return nearestIn_ <= most;
  return query_.words.HasPlaceWords() && nearestAny_ <= most;
}

void NearestReading::Head(HeadingText& text, size_t run, Where where) const {
  text.Append("nearest names to ");
  text.Append(query_.words.runs[run].view());
  AppendWhere(text, where);
  text.Append(':');
}

bool NearestReading::Lists(const PlaceRecord& record, size_t, Where where, Bold& bold) {
  const int distance = where == Where::Given ? nearestIn_ : nearestAny_;
  FoldName(record.name.view(), listed_);
  const NearWords::Near near = query_.near->Of(listed_);
  if (near.distance != distance || near.order != round || near.span.end <= near.span.begin)
    return false;
  bold.p = listed_.from[near.span.begin] + 1;
  bold.length = listed_.to[near.span.end - 1] - listed_.from[near.span.begin];
  return true;
}

}  // namespace norv
