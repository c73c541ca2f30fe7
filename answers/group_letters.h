// What the fallback's filters test of every stored name that a pass does not rule out by its
// record mask alone: the letters of the name with those that the word folds may bring into its
// folded form, and the letters that begin its words. Worked out for the records of a group
// that a pass asks about, when it first asks.
#ifndef NORV_ANSWERS_GROUP_LETTERS_H_
#define NORV_ANSWERS_GROUP_LETTERS_H_

#include <cstdint>

#include "placestore/place_data.h"
#include "placestore/record_masks.h"

namespace norv {

// The letters of a group's GroupSize records, each where its bit in the known sets is set.
struct GroupLetters {
  // The letters its mask holds, with LettersBroughtIn of them.
  uint32_t folded[GroupSize] = {};
  // The letters A to Z that begin a word of its name, as QueryReading::BeginsAWord reads words
  // (for an empty packed name, those of the name before it in the group); every letter where
  // that is not known: a long packed name, an empty one first in its group, a list without a
  // piece table.
  uint32_t starts[GroupSize] = {};
  uint16_t foldedKnown = 0, startsKnown = 0;
};

class GroupLetterStore {
 public:
  // For the records of `places`, which has record masks where it is asked. The compiled list's
  // never change, so in a run of many queries (KeepThroughTheRun) what is worked out for it is
  // kept for the rest of the run: each record is worked out once, in the first query that asks
  // for it. Otherwise only for the group last asked about: a run of one query would pay more
  // for the first touch of the memory than the keeping saves it.
  explicit GroupLetterStore(const PlaceData& places);

  // Says that the run answers many queries; called before the first.
  static void KeepThroughTheRun() { keepThroughTheRun_ = true; }

  // The letters of group `group`, with `folded` known at least for the records of bit j set
  // in `records`.
  const GroupLetters& Folded(uint32_t group, unsigned records) {
    GroupLetters& letters = Of(group);
    if ((records & ~letters.foldedKnown) != 0) Fold(group, records, letters);
    return letters;
  }
  // The same with `starts` known for those records.
  const GroupLetters& Starts(uint32_t group, unsigned records) {
    GroupLetters& letters = Of(group);
    if ((records & ~letters.startsKnown) != 0) Start(group, records, letters);
    return letters;
  }

  // For a word's start: for each byte value, and whether a word has begun before its piece,
  // the letters that begin a word in the piece and (bit 31) whether a word has begun after it.
  using StartTable = uint32_t[2][256];

 private:
  GroupLetters& Of(uint32_t group) {
    if (kept_ != nullptr) return kept_[group];
    if (compiled_ && keepThroughTheRun_) return (kept_ = KeptGroups(*places_.masks))[group];
    if (group != aloneGroup_) alone_ = GroupLetters(), aloneGroup_ = group;
    return alone_;
  }
  // The compiled list's, made on the first asking in a run.
  static GroupLetters* KeptGroups(const RecordMasks& masks);
  static const StartTable& KeptStarts(const PieceTable& pieces);
  void Fold(uint32_t group, unsigned records, GroupLetters& letters) const;
  void Start(uint32_t group, unsigned records, GroupLetters& letters);

  static inline bool keepThroughTheRun_ = false;
  const PlaceData& places_;
  bool compiled_ = false;               // whether the list is the compiled one
  const StartTable* starts_ = nullptr;  // null until asked for, or where the list has no pieces
  GroupLetters* kept_ = nullptr;        // every group's, for the compiled list
  GroupLetters alone_;                  // the group last asked about, for any other list
  uint32_t aloneGroup_ = UINT32_MAX;
  StartTable ownStarts_;  // the table for any other list
};

}  // namespace norv

#endif  // NORV_ANSWERS_GROUP_LETTERS_H_
