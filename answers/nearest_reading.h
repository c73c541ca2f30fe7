// The nearest names to the whole name part, word by word (near_words.h; nearest_names.h tells
// quickly which names may be near), with the place words: "nearest names to PARRAMATA:",
// "nearest names to RICHMUND in VIC:". Only where nothing matches as written or folded, nor in
// another form: a near name is a guess. The closest are listed first: the names that are the
// corrected words, then those that hold them whole, then the rest. A pass of its own finds
// them, only where the order comes to them.
#ifndef NORV_ANSWERS_NEAREST_READING_H_
#define NORV_ANSWERS_NEAREST_READING_H_

#include "answers/reading.h"

namespace norv {

class NearestReading : public Reading {
 public:
  explicit NearestReading(const ReadingArgs& args) : Reading(args), places_(args.places) {
    ownKept_ = &kept_;
    rounds_ = 3;
  }

  std::string_view Word() const override { return "nearest"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 private:
  // The pass of its own, made when the order first asks (most queries are answered before it):
  // only the whole name part is looked for near names, in every place, and only in the names
  // of which a word begins as the query's words do.
  void FindNear();
  void NoticeNear(SeenPlace& place);

  const PlaceData& places_;
  bool looked_ = false;

  static constexpr int Far = 99;  // further than any near name
  // The least distance of a name, in the places given and in any.
  int nearestIn_ = Far, nearestAny_ = Far;
  FoldedText listed_;
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAREST_READING_H_
