// The record masks turned on their side, for a run of many queries (norv --csv): for each
// letter A to Z, a bit for each record whose name holds it. A pass then finds the records that
// hold all of a query's letters 64 at a time, and steps over four groups at once where none
// does, rather than testing every group's 16 masks. Made from the compiled list's masks on the
// first pass that asks in such a run (some 400 thousand instructions); a run of one query, whose
// passes each cost less than that, goes without.
#ifndef NORV_PLACESTORE_LETTER_SETS_H_
#define NORV_PLACESTORE_LETTER_SETS_H_

#include <cstdint>

#include "placestore/record_masks.h"

namespace norv {

struct LetterSets {
  // of[c - 'A'][r / 64], bit r % 64: whether record r's name holds letter c. The bits after the
  // last record are clear.
  const uint64_t* of[26];
  uint32_t words;  // of each set
};

// Says whether the run answers many queries (before the first), so that the compiled list's
// sets are made and kept; a test may say no again.
void KeepLetterSetsThroughTheRun(bool keep = true);

// The sets of `masks` where the run keeps them (the compiled list's, in a run of many
// queries), or null.
const LetterSets* LetterSetsOf(const RecordMasks& masks);

}  // namespace norv

#endif  // NORV_PLACESTORE_LETTER_SETS_H_
