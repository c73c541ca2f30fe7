// The nearest names to the whole name part (nearest_names.h), with the place words:
// "nearest names to PARRAMATA:", "nearest names to RICHMUND in VIC:". Only where nothing
// matches as written or folded: a near name is a guess.
#ifndef NORV_ANSWERS_NEAREST_READING_H_
#define NORV_ANSWERS_NEAREST_READING_H_

#include "answers/reading.h"

namespace norv {

class NearestReading : public Reading {
 public:
  using Reading::Reading;

  void Reset() { nearestIn_ = nearestAny_ = Far; }
  // Only the whole name part is looked for near names, and only where it has not matched this
  // place, nor any run an earlier place.
  bool Notice(SeenPlace& place, const PassNotes& notes) {
    if (query_.words.runCount == 0 || notes.matched || place.wholeMatched) return false;
    return NoticeNear(place);
  }

  std::string_view Word() const override { return "nearest"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 private:
  bool NoticeNear(SeenPlace& place);

  static constexpr int Far = 99;  // further than any near name
  // The least distance of a name, in the places given and in any.
  int nearestIn_ = Far, nearestAny_ = Far;
  FoldedText listed_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAREST_READING_H_
