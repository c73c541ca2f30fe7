/*
 * Turns the compiled list into bit sets by letter and by letter pair, and hands a pass those its
 * query needs. KeepLetterSetsThroughTheRun sets the two variables that LetterSetsOf reads on each
 * asking. Until LetterSetsOf has built the sets, SetsWanted gives 0 and the pass tests the masks
 * instead.
 */
#include "placestore/letter_sets.h"

#include <memory>

#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"

namespace norv {

namespace {
bool keep = false;
uint32_t asksLeft = 0;

// Whether the characters at `at` and after it are both letters, A to Z: a pair that has a set.
bool IsPair(const char* at) {
  return LetterBit(at[0]) != 0 && LetterBit(at[1]) != 0;
}
}  // namespace

void KeepLetterSetsThroughTheRun(bool keepThem, uint32_t after) {
  keep = keepThem;
  asksLeft = after;
}

bool LetterSetsKeptThroughTheRun() {
  return keep;
}

const LetterSets* LetterSetsOf(const PlaceData& places) {
  const PlaceData& compiled = CompiledPlaceData();
  // The sets are indexed by record number, so they fit only data that shares the compiled list's
  // masks. Askings turned away here don't count towards the making.
  if (!keep || places.masks == nullptr || places.masks != compiled.masks) return nullptr;
  static LetterSets sets;
  static std::unique_ptr<uint64_t[]> bits;
  if (bits != nullptr) return &sets;
  // With `after` at 256, the first 255 askings return null and the 256th builds; 0 or 1 builds at
  // once.
  if (asksLeft > 0 && --asksLeft > 0) return nullptr;
  const RecordMasks& masks = *compiled.masks;
  const uint32_t words = (masks.recordCount + 63) / 64;
  bits = std::make_unique<uint64_t[]>(size_t(26 + 26 * 26) * words);
  sets = {bits.get(), bits.get() + size_t(26) * words, words};
  uint64_t* const letters = bits.get();
  uint64_t* const pairs = letters + size_t(26) * words;
  // The masks give the letters without unpacking, but not their order, so the pairs need the walk
  // over names below. Record 70 is bit 6 of word 1.
  for (uint32_t r = 0; r < masks.recordCount; ++r)
    for (uint32_t left = masks.masks[r] & LetterBits; left != 0; left &= left - 1)
      letters[size_t(__builtin_ctz(left)) * words + r / 64] |= uint64_t(1) << (r % 64);
  SilentListener silent;
  PlaceCursor cursor(silent, compiled);
  PlaceRecord record;
  uint32_t r = 0;
  // `r` counts the visits, so the walk must go in the masks' record order for its bits to match
  // the letters' bits.
  ForEachPlace(cursor, record, [&](const PlaceRecord& place) {
    const std::string_view name = place.name.view();
    const uint64_t bit = uint64_t(1) << (r % 64);
    for (size_t i = 1; i < name.size(); ++i)
      if (IsPair(&name[i - 1]))
        pairs[LetterSets::PairNumber(name[i - 1], name[i]) * words + r / 64] |= bit;
    ++r;
    return true;
  });
  return &sets;
}

int SetsWanted(const PlaceData& places, uint32_t letters, std::string_view holds,
               const uint64_t* (&wanted)[MostSetsWanted]) {
  const LetterSets* const sets = letters != 0 ? LetterSetsOf(places) : nullptr;
  if (sets == nullptr) return 0;
  int count = 0;
  for (uint32_t left = letters & LetterBits; left != 0; left &= left - 1)
    wanted[count++] = sets->Of(char('A' + __builtin_ctz(left)));
  // The letters take at most 26 places, so only pairs can run out of room; a pair left out just
  // rules out fewer records.
  for (size_t i = 1; i < holds.size() && count < MostSetsWanted; ++i)
    if (IsPair(&holds[i - 1])) wanted[count++] = sets->Of(holds[i - 1], holds[i]);
  return count;
}

}  // namespace norv
