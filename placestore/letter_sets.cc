#include "placestore/letter_sets.h"

#include <memory>

#include "placestore/place_data.h"

namespace norv {

namespace {
bool keep = false;
}  // namespace

void KeepLetterSetsThroughTheRun(bool keepThem) {
  keep = keepThem;
}

const LetterSets* LetterSetsOf(const RecordMasks& masks) {
  if (!keep || CompiledPlaceData().masks != &masks) return nullptr;
  static LetterSets sets;
  static std::unique_ptr<uint64_t[]> bits;
  if (bits != nullptr) return &sets;
  sets.words = (masks.recordCount + 63) / 64;
  bits = std::make_unique<uint64_t[]>(size_t(26) * sets.words);
  for (int c = 0; c < 26; ++c) sets.of[c] = bits.get() + size_t(c) * sets.words;
  for (uint32_t r = 0; r < masks.recordCount; ++r)
    for (uint32_t left = masks.masks[r] & LetterBits; left != 0; left &= left - 1)
      bits[size_t(__builtin_ctz(left)) * sets.words + r / 64] |= uint64_t(1) << (r % 64);
  return &sets;
}

}  // namespace norv
