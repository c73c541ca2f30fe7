#include "answers/folded_letters.h"

#include <memory>

#include "answers/word_folds.h"

namespace norv {

namespace {

// The compiled list's letters, kept for the run: made on the first asking, which every run
// that makes an answers' pass comes to once.
struct KeptLetters {
  std::unique_ptr<uint32_t[]> letters;
  std::unique_ptr<uint64_t[]> known;
};

}  // namespace

FoldedLetters::FoldedLetters(const PlaceData& places) {
  const PlaceData& compiled = CompiledPlaceData();
  if (places.masks == nullptr || places.masks != compiled.masks) return;
  static KeptLetters kept;
  if (kept.letters == nullptr) {
    const uint32_t groups = places.masks->GroupCount();
    kept.letters = std::make_unique<uint32_t[]>(size_t(groups) * GroupSize);
    kept.known = std::make_unique<uint64_t[]>((groups + 63) / 64);  // all 0: none known
  }
  kept_ = kept.letters.get();
  known_ = kept.known.get();
}

const uint32_t* FoldedLetters::Work(const uint32_t* masks, uint32_t* letters) {
  for (uint32_t j = 0; j < GroupSize; ++j) {
    const uint32_t held = masks[j] & LetterBits;
    letters[j] = held | LettersBroughtIn(held);
  }
  return letters;
}

}  // namespace norv
