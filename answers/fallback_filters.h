// The quick tests on stored names for the fallback's pass that folds them, so that most names
// are neither unpacked nor folded.
#ifndef NORV_ANSWERS_FALLBACK_FILTERS_H_
#define NORV_ANSWERS_FALLBACK_FILTERS_H_

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    ReadyGroupTests();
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

  // The same for each of the GroupSize names of a group of record masks: bit j for masks[j].
  // With SSE2 the whole group at once, four names to a vector, with only the folds that bring
  // in a letter that a test wants: some 20 instructions a name, where MayMatchLetters of each
  // costs 40 and the pass's own steps for it 25 more.
  unsigned MayMatchGroup(const uint32_t* masks) const {
    if (passAll_) return ~0u;
#if defined(__SSE2__)
    const auto at = [masks](int k) {
      return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 4 * k)),
                           _mm_set1_epi32(int(LetterBits)));
    };
    const __m128i h0 = at(0), h1 = at(1), h2 = at(2), h3 = at(3);
    __m128i f0 = h0, f1 = h1, f2 = h2, f3 = h3;
    for (size_t i = 0; i < foldCount_; ++i) {
      const __m128i needs = _mm_set1_epi32(int(folds_[i].needs));
      const __m128i brings = _mm_set1_epi32(int(folds_[i].brings));
      const auto bring = [&](__m128i held, __m128i& folded) {
        const __m128i holds = _mm_cmpeq_epi32(_mm_and_si128(held, needs), needs);
        folded = _mm_or_si128(folded, _mm_and_si128(holds, brings));
      };
      bring(h0, f0), bring(h1, f1), bring(h2, f2), bring(h3, f3);
    }
    const auto lanes = [this](__m128i held, __m128i folded) {
      return _mm_movemask_ps(_mm_castsi128_ps(MayMatchFour(held, folded)));
    };
    return unsigned(lanes(h0, f0) | lanes(h1, f1) << 4 | lanes(h2, f2) << 8 | lanes(h3, f3) << 12);
#else
    unsigned bits = 0;
    for (uint32_t j = 0; j < GroupSize; ++j)
      if (MayMatchLetters(masks[j] & LetterBits)) bits |= 1u << j;
    return bits;
#endif
  }

 private:
  // A want that no mask holds, for the near pieces that a query has not.
  static constexpr uint32_t NoMask = uint32_t(1) << 31;

  // The wants of MayMatchGroup: the near test's pieces, and the folds that bring in a letter
  // that the folded or the near test wants, with only those letters, one entry for the folds
  // that need the same letters. The other folds change no test's result.
  void ReadyGroupTests() {
    uint32_t wanted = folded_;
    if (nearest_ != nullptr) {
      wanted |= nearest_->Letters();
      for (int k = 0; k <= nearest_->MostEdits(); ++k) pieces_[k] = nearest_->PieceLetters(k);
    }
    for (const FoldLetters& fold : BroughtLetters) {
      if ((fold.brings & wanted) == 0) continue;
      size_t i = 0;
      while (i < foldCount_ && folds_[i].needs != fold.needs) ++i;
      if (i == foldCount_) folds_[foldCount_++] = {fold.needs, 0};
      folds_[i].brings |= fold.brings & wanted;
    }
  }

#if defined(__SSE2__)
  static __m128i HoldsAll(__m128i held, uint32_t letters) {
    const __m128i want = _mm_set1_epi32(int(letters));
    return _mm_cmpeq_epi32(_mm_and_si128(held, want), want);
  }

  // MayMatchLetters of four names, from their letters and their letters with what the folds
  // bring in: all-ones lanes for those that pass.
  __m128i MayMatchFour(__m128i held, __m128i folded) const {
    __m128i pass = _mm_setzero_si128();
    if (exact_ != 0) pass = HoldsAll(held, exact_);
    if (folded_ != 0) pass = _mm_or_si128(pass, HoldsAll(folded, folded_));
    if (nearest_ == nullptr) return pass;
    const __m128i piece = _mm_or_si128(_mm_or_si128(HoldsAll(folded, pieces_[0]),
                                                    HoldsAll(folded, pieces_[1])),
                                       HoldsAll(folded, pieces_[2]));
    // The count of the query's letters held, in each lane (at most 26).
    __m128i x = _mm_and_si128(folded, _mm_set1_epi32(int(nearest_->Letters())));
    x = _mm_sub_epi32(x, _mm_and_si128(_mm_srli_epi32(x, 1), _mm_set1_epi32(0x55555555)));
    x = _mm_add_epi32(_mm_and_si128(x, _mm_set1_epi32(0x33333333)),
                      _mm_and_si128(_mm_srli_epi32(x, 2), _mm_set1_epi32(0x33333333)));
    x = _mm_and_si128(_mm_add_epi32(x, _mm_srli_epi32(x, 4)), _mm_set1_epi32(0x0f0f0f0f));
    x = _mm_add_epi32(x, _mm_srli_epi32(x, 8));
    x = _mm_and_si128(_mm_add_epi32(x, _mm_srli_epi32(x, 16)), _mm_set1_epi32(0x3f));
    const __m128i enough = _mm_cmpgt_epi32(x, _mm_set1_epi32(nearest_->LettersNeeded() - 1));
    return _mm_or_si128(pass, _mm_and_si128(piece, enough));
  }
#endif

  const LetterTable table_;
  const NearestSearch* nearest_;
  bool passAll_ = false;
  uint32_t exact_ = 0;   // the letters of the shortest run, as written
  uint32_t folded_ = 0;  // the letters of its folded form
  uint32_t pieces_[3] = {NoMask, NoMask, NoMask};
  FoldLetters folds_[BroughtLetters.size()];
  size_t foldCount_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_FALLBACK_FILTERS_H_
