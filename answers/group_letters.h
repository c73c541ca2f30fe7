// What the fallback's filters test of every stored name that a pass does not rule out by its
// record mask alone: the letters of the name with those that the word folds may bring into its
// folded form, and the letters that begin its words. Worked out a group of records at a time,
// where a pass first asks for the group.
#ifndef NORV_ANSWERS_GROUP_LETTERS_H_
#define NORV_ANSWERS_GROUP_LETTERS_H_

#include <cstdint>

#include "placestore/place_data.h"
#include "placestore/record_masks.h"

namespace norv {

// The letters of a group's GroupSize records.
struct GroupLetters {
  // The letters its mask holds, with LettersBroughtIn of them.
  uint32_t folded[GroupSize];
  // The letters A to Z that begin a word of its name, as QueryReading::BeginsAWord reads words;
  // every letter where the filters are not asked of the name (an empty packed name, a long
  // one) or where the list has no piece table.
  uint32_t starts[GroupSize];
};

class GroupLetterStore {
 public:
  // For the records of `places`, which has record masks. The compiled list's never change, so
  // for it what is worked out is kept for the rest of the run (a run of many queries works
  // each group out once, in the first query that asks for it); for any other list, for the
  // group asked for alone.
  explicit GroupLetterStore(const PlaceData& places);

  // The letters of group `group`.
  const GroupLetters& Of(uint32_t group) {
    if (kept_ == nullptr) return Work(group, alone_);
    GroupLetters& letters = kept_[group];
    if ((known_[group / 64] >> (group % 64) & 1) == 0) {
      Work(group, letters);
      known_[group / 64] |= uint64_t(1) << (group % 64);
    }
    return letters;
  }

  // For a word's start: for each byte value, and whether a word has begun before its piece,
  // the letters that begin a word in the piece and (bit 31) whether a word has begun after it.
  using StartTable = uint32_t[2][256];

 private:
  const GroupLetters& Work(uint32_t group, GroupLetters& letters) const;

  const RecordMasks& masks_;
  const StartTable* starts_ = nullptr;  // null where the list has no piece table
  GroupLetters* kept_ = nullptr;        // every group's, for the compiled list
  uint64_t* known_ = nullptr;           // a bit a group: whether kept_ holds its letters yet
  GroupLetters alone_;                  // the group asked for, for any other list
  StartTable ownStarts_;                // the table for any other list
};

}  // namespace norv

#endif  // NORV_ANSWERS_GROUP_LETTERS_H_
