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
#include "placestore/record_masks.h"

namespace norv {

// The quick tests on the stored names for the pass that folds them: a name passes when it
// holds the letters of the shortest run as written (with place words) or of its folded form,
// or, for the near names' own pass, the letters that a near name must hold. The word folds can
// bring in letters that a stored name lacks (MOUNT from MT), so those letters count as held where
// the name may hold such a word (word_folds.h).
class FallbackFilters {
 public:
  FallbackFilters(const PlaceWords& words, const FoldedText& shortest, const NearestSearch* nearest,
                  const FragmentTable* fragments)
      : fragments_(fragments), nearest_(nearest) {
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
    if (nearest_ != nullptr && !nearest_->Applies()) nearest_ = nullptr;
    if (nearest_ != nullptr) TakeNearPieces();
  }

  // The test of the near names alone, for their own pass: a name passes when it holds the
  // letters that a near name must hold.
  static FallbackFilters NearOnly(const NearestSearch& nearest, const FragmentTable* fragments) {
    return FallbackFilters(nearest, fragments);
  }

  bool MayMatch(const uint8_t* packed, size_t size) const {
    return MayMatchLetters(LetterTable(fragments_).LettersOf(packed, size));
  }

  // The same for a name whose letters are known (its record mask holds them).
  bool MayMatchLetters(uint32_t held) const {
    return MayMatchFolded(held, held | LettersBroughtIn(held));
  }

  // The same where the letters that the folds may bring in are known too: `folded` is `held`
  // with LettersBroughtIn(held).
  bool MayMatchFolded(uint32_t held, uint32_t folded) const {
    if (passAll_) return true;
    if (exact_ != 0 && (held & exact_) == exact_) return true;
    if (folded_ != 0 && (folded & folded_) == folded_) return true;
    return nearest_ != nullptr && nearest_->MayBeNearLetters(folded);
  }

  // Where the pass wants only the names of which a word begins with one of `firsts` (letters
  // A to Z, QueryReading::BeginsAWord), the filter rules out the others too (WithWordStarts).
  void WantWordsBeginningWith(uint32_t firsts) { firsts_ = firsts; }
  bool WantsWordStarts() const { return firsts_ != 0; }

  // Of the names of bit j set in `names`, those of which a word begins with a wanted letter:
  // starts[j] holds the letters that begin its words.
  unsigned WithWordStarts(unsigned names, const uint32_t* starts) const {
    for (unsigned left = names; left != 0; left &= left - 1)
      if ((starts[__builtin_ctz(left)] & firsts_) == 0) names &= ~(left & -left);
    return names;
  }

  // Where the pass wants only some records, known beforehand (near_word_index.h), the filter
  // rules out the others first: bit r % GroupSize of records[r / GroupSize] for record r.
  void WantOnlyRecords(const uint16_t* records) { only_ = records; }
  // Of the candidates of bit j in `names` of group `group`, those wanted.
  unsigned Wanted(uint32_t group, unsigned names) const {
    return only_ == nullptr ? names : names & only_[group];
  }

  // MayMatchFolded of each of the GroupSize names of a group: bit j for masks[j] (the record
  // masks) and folded[j]. With SSE2 four names at a time, each want put in a vector once a
  // group, and the near count made only where it can tell.
  unsigned MayMatchGroup(const uint32_t* masks, const uint32_t* folded) const {
    if (passAll_) return ~0u;
    unsigned bits = 0;
#if defined(__SSE2__)
    const Wants wants(*this);
    for (int k = 0; k < int(GroupSize / 4); ++k) {
      auto four = [k](const uint32_t* words) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * k));
      };
      const __m128i pass =
          MayMatchFour(wants, _mm_and_si128(four(masks), wants.letterBits), four(folded));
      bits |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(pass))) << (4 * k);
    }
#else
    for (uint32_t j = 0; j < GroupSize; ++j)
      if (MayMatchFolded(masks[j] & LetterBits, folded[j])) bits |= 1u << j;
#endif
    return bits;
  }

 private:
  FallbackFilters(const NearestSearch& nearest, const FragmentTable* fragments)
      : fragments_(fragments), nearest_(&nearest) {
    TakeNearPieces();
  }
  void TakeNearPieces() {
    for (int k = 0; k <= nearest_->MostEdits(); ++k) pieces_[k] = nearest_->PieceLetters(k);
  }

#if defined(__SSE2__)
  // The wants of the tests, each in every lane.
  struct Wants {
    explicit Wants(const FallbackFilters& f)
        : letterBits(_mm_set1_epi32(int(LetterBits))),
          exact(_mm_set1_epi32(int(f.exact_))),
          folded(_mm_set1_epi32(int(f.folded_))),
          pieces{_mm_set1_epi32(int(f.pieces_[0])), _mm_set1_epi32(int(f.pieces_[1])),
                 _mm_set1_epi32(int(f.pieces_[2]))},
          near(_mm_set1_epi32(f.nearest_ == nullptr ? 0 : int(f.nearest_->Letters()))),
          fewest(_mm_set1_epi32(f.nearest_ == nullptr ? 0 : f.nearest_->LettersNeeded() - 1)) {}
    __m128i letterBits, exact, folded, pieces[3], near, fewest;
  };

  static __m128i HoldsAll(__m128i held, __m128i want) {
    return _mm_cmpeq_epi32(_mm_and_si128(held, want), want);
  }

  // MayMatchFolded of four names: all-ones lanes for those that pass.
  __m128i MayMatchFour(const Wants& wants, __m128i held, __m128i folded) const {
    __m128i pass = _mm_setzero_si128();
    if (exact_ != 0) pass = HoldsAll(held, wants.exact);
    if (folded_ != 0) pass = _mm_or_si128(pass, HoldsAll(folded, wants.folded));
    if (nearest_ == nullptr) return pass;
    const __m128i piece = _mm_or_si128(
        _mm_or_si128(HoldsAll(folded, wants.pieces[0]), HoldsAll(folded, wants.pieces[1])),
        HoldsAll(folded, wants.pieces[2]));
    if (_mm_movemask_epi8(_mm_andnot_si128(pass, piece)) == 0) return pass;
    // The count of the query's letters that each name holds (at most 26).
    __m128i x = _mm_and_si128(folded, wants.near);
    x = _mm_sub_epi32(x, _mm_and_si128(_mm_srli_epi32(x, 1), _mm_set1_epi32(0x55555555)));
    x = _mm_add_epi32(_mm_and_si128(x, _mm_set1_epi32(0x33333333)),
                      _mm_and_si128(_mm_srli_epi32(x, 2), _mm_set1_epi32(0x33333333)));
    x = _mm_and_si128(_mm_add_epi32(x, _mm_srli_epi32(x, 4)), _mm_set1_epi32(0x0f0f0f0f));
    x = _mm_add_epi32(x, _mm_srli_epi32(x, 8));
    x = _mm_and_si128(_mm_add_epi32(x, _mm_srli_epi32(x, 16)), _mm_set1_epi32(0x3f));
    return _mm_or_si128(pass, _mm_and_si128(piece, _mm_cmpgt_epi32(x, wants.fewest)));
  }
#endif

  // A want that no mask holds, for the near pieces that a query has not.
  static constexpr uint32_t NoMask = uint32_t(1) << 31;

  const FragmentTable* fragments_;
  const NearestSearch* nearest_;
  bool passAll_ = false;
  uint32_t exact_ = 0;                             // the letters of the shortest run, as written
  uint32_t folded_ = 0;                            // the letters of its folded form
  uint32_t pieces_[3] = {NoMask, NoMask, NoMask};  // the near test's pieces (NearestSearch)
  uint32_t firsts_ = 0;                            // the words' first letters wanted, or 0
  const uint16_t* only_ = nullptr;                 // the records wanted, or all
};

}  // namespace norv

#endif  // NORV_ANSWERS_FALLBACK_FILTERS_H_
