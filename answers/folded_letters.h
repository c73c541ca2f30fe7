// The letters of each stored name with those that the word folds may bring into its folded
// form: what the fallback's letter filter tests of every name a pass does not rule out by its
// mask alone. Worked out a group of records at a time, where a pass first asks for the group.
#ifndef NORV_ANSWERS_FOLDED_LETTERS_H_
#define NORV_ANSWERS_FOLDED_LETTERS_H_

#include <cstdint>

#include "placestore/place_data.h"
#include "placestore/record_masks.h"

namespace norv {

class FoldedLetters {
 public:
  // For the records of `places`, which has record masks. The compiled list's never change, so
  // for it what is worked out is kept for the rest of the run (a run of many queries works
  // each group out once, in the first query that asks for it); for any other list, for the
  // group asked for alone.
  explicit FoldedLetters(const PlaceData& places);

  // For each of the GroupSize records of group `group`, whose masks are `masks`: its letters
  // (those its mask holds) with LettersBroughtIn of them.
  const uint32_t* OfGroup(uint32_t group, const uint32_t* masks) {
    if (kept_ == nullptr) return Work(masks, alone_);
    uint32_t* const letters = kept_ + group * GroupSize;
    if ((known_[group / 64] >> (group % 64) & 1) == 0) {
      Work(masks, letters);
      known_[group / 64] |= uint64_t(1) << (group % 64);
    }
    return letters;
  }

 private:
  static const uint32_t* Work(const uint32_t* masks, uint32_t* letters);

  uint32_t* kept_ = nullptr;    // every group's, for the compiled list
  uint64_t* known_ = nullptr;   // a bit a group: whether kept_ holds its letters yet
  uint32_t alone_[GroupSize];   // the group asked for, for any other list
};

}  // namespace norv

#endif  // NORV_ANSWERS_FOLDED_LETTERS_H_
