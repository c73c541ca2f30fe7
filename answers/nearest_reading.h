// The nearest names to the whole name part, word by word (near_words.h; nearest_names.h tells
// quickly which names may be near), with the place words: "nearest names to PARRAMATA:",
// "nearest names to RICHMUND in VIC:". Only where nothing matches as written or folded, nor in
// another form: a near name is a guess. The closest are listed first: the names that are the
// corrected words, then those that hold them whole, then the rest.
#ifndef NORV_ANSWERS_NEAREST_READING_H_
#define NORV_ANSWERS_NEAREST_READING_H_

#include "answers/reading.h"

namespace norv {

class NearestReading : public Reading {
 public:
  explicit NearestReading(const ReadingArgs& args) : Reading(args) {
    ownKept_ = &kept_;
    rounds_ = 3;
  }

  void Reset() {
    nearestIn_ = nearestAny_ = Far;
    kept_.Clear();
  }
  // Only the whole name part is looked for near names, in every place whatever the other
  // readings find: the order decides which answers.
  bool Notice(SeenPlace& place, const PassNotes&) {
    if (query_.words.runCount == 0 || !place.begins || place.wholeMatched) return false;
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
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAREST_READING_H_
