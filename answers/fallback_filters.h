// The quick tests on stored names for the fallback's pass that folds them, so that most names
// are neither unpacked nor folded.
#ifndef NORV_ANSWERS_FALLBACK_FILTERS_H_
#define NORV_ANSWERS_FALLBACK_FILTERS_H_

#include <cstddef>
#include <cstdint>

#include "answers/nearest_names.h"
#include "answers/place_words.h"
#include "answers/spelling_folds.h"
#include "answers/word_folds.h"
#include "placestore/letter_table.h"

namespace norv {

// The quick tests on the stored names for the pass that folds them: a name passes when it
// holds the letters of the shortest run as written (with place words) or of its folded form,
// or the letters that a near name must hold. The word folds can bring in letters that a stored
// name lacks (MOUNT from MT), so those letters count as held where the name may hold such a
// word (word_folds.h).
class FallbackFilters {
 public:
  FallbackFilters(const PlaceWords& words, const FoldedText& shortest, const NearestSearch* nearest,
                  const FragmentTable* fragments)
      : table_(fragments), nearest_(nearest) {
    if (words.runCount == 0) {
      passAll_ = true;
      return;
    }
    // A want of no letter at all would pass every name: such a want is left out, and the
    // other tests decide.
    if (words.HasPlaceWords()) exact_ = LettersOf(words.runs[words.runCount - 1].view());
    if (shortest.length >= LeastFoldedLength && !shortest.overflow) folded_ = shortest.letters;
    if (words.HasPlaceWords() && exact_ == 0) passAll_ = true;
    if (shortest.length >= LeastFoldedLength && !shortest.overflow && folded_ == 0) passAll_ = true;
    if (!nearest_->Applies()) nearest_ = nullptr;
  }

  bool MayMatch(const uint8_t* packed, size_t size) const {
    return MayMatchLetters(table_.LettersOf(packed, size));
  }

  // The same for a name whose letters are known (its record mask holds them).
  bool MayMatchLetters(uint32_t held) const {
    if (passAll_) return true;
    if (exact_ != 0 && (held & exact_) == exact_) return true;
    const uint32_t folded = held | LettersBroughtIn(held);
    if (folded_ != 0 && (folded & folded_) == folded_) return true;
    return nearest_ != nullptr && nearest_->MayBeNearLetters(folded);
  }

 private:
  const LetterTable table_;
  const NearestSearch* nearest_;
  bool passAll_ = false;
  uint32_t exact_ = 0;   // the letters of the shortest run, as written
  uint32_t folded_ = 0;  // the letters of its folded form
};

}  // namespace norv

#endif  // NORV_ANSWERS_FALLBACK_FILTERS_H_
