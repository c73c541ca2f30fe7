// The record masks turned on their side, for a run of many queries (norv --csv): for each
// letter A to Z, a bit for each record whose name holds it, and the same for each pair of
// letters that stand side by side in a name. A pass then finds the records that hold all of a
// query's letters, and the pairs of a text that each name it wants holds, 64 records at a
// time, and steps over four groups at once where none does, rather than testing every group's
// 16 masks. Made from the compiled list (some 9 million instructions), they save some 30
// thousand on each pass: so they are made only once the run has made enough passes to pay for
// them, and a run of one query goes without.
#ifndef NORV_PLACESTORE_LETTER_SETS_H_
#define NORV_PLACESTORE_LETTER_SETS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "placestore/place_data.h"

namespace norv {

struct LetterSets {
  // Of(c)[r / 64], bit r % 64: whether record r's name holds letter c; Of(a, b) the same for
  // the letters a and b side by side. The bits after the last record are clear.
  const uint64_t* Of(char c) const { return letters + size_t(c - 'A') * words; }
  const uint64_t* Of(char a, char b) const { return pairs + PairNumber(a, b) * words; }
  // Where the set of the pair a, b stands among the pairs' sets.
  static constexpr size_t PairNumber(char a, char b) {
    return size_t(a - 'A') * 26 + size_t(b - 'A');
  }
  const uint64_t* letters;  // 26 sets
  const uint64_t* pairs;    // 26 * 26 sets
  uint32_t words;           // of each set
};

// How many passes ask before the sets are made (LetterSetsOf).
inline constexpr uint32_t PassesBeforeMaking = 256;

// Says whether the run answers many queries (before the first), so that the compiled list's
// sets are made, on the `after`-th asking, and kept; a test may say no again.
void KeepLetterSetsThroughTheRun(bool keep = true, uint32_t after = PassesBeforeMaking);
// Whether the run keeps them, and so what else it works out of the compiled list.
bool LetterSetsKeptThroughTheRun();

// The sets of `places` where the run keeps them (the compiled list's, in a run of many
// queries), or null.
const LetterSets* LetterSetsOf(const PlaceData& places);

// For a pass over `places` that wants names holding `letters` (not none) and, where it is not
// empty, the text `holds`: the sets of those letters and of the pairs of letters side by side in
// `holds` (as many as there is room for), into `wanted`; how many. None where the sets are not
// kept.
inline constexpr int MostSetsWanted = 64;
int SetsWanted(const PlaceData& places, uint32_t letters, std::string_view holds,
               const uint64_t* (&wanted)[MostSetsWanted]);

}  // namespace norv

#endif  // NORV_PLACESTORE_LETTER_SETS_H_
