// The word folds: the whole words that people write for another word of a place name, one line
// each. Everything else about them (which words may be one, the letters they bring into a
// folded name) is worked out from this table when the program is compiled.
#ifndef NORV_ANSWERS_WORD_FOLDS_H_
#define NORV_ANSWERS_WORD_FOLDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "placestore/record_masks.h"

namespace norv {

struct WordFold {
  std::string_view from, to;
};

// A word of a query or a name that is `from`, whole, is read as `to`, on both sides; the first
// line whose `from` it is decides.
// clang-format off
inline constexpr WordFold WordFolds[] = {
    {"MT", "MOUNT"},
    {"MT.", "MOUNT"},
    {"SAINT", "ST"},
    {"ST.", "ST"},
    {"PORT", "PT"},  // PT is PORT and POINT alike: all three read as PT
    {"POINT", "PT"},
    {"PT.", "PT"},
    {"NTH", "NORTH"},
    {"NTH.", "NORTH"},
    {"STH", "SOUTH"},
    {"STH.", "SOUTH"},
    {"HTS", "HEIGHTS"},
    {"PK", "PARK"},
    {"CK", "CREEK"},
    {"CRK", "CREEK"},
    {"BCH", "BEACH"},
    {"STN", "STATION"},
    {"HBR", "HARBOUR"},
    {"VLY", "VALLEY"},
    {"GDNS", "GARDENS"},
    {"JCT", "JUNCTION"},
    {"MTN", "MOUNTAIN"},
};
// clang-format on

namespace word_folds_internal {

constexpr size_t Shortest() {
  size_t shortest = WordFolds[0].from.size();
  for (const WordFold& fold : WordFolds)
    shortest = fold.from.size() < shortest ? fold.from.size() : shortest;
  return shortest;
}

constexpr size_t Longest() {
  size_t longest = 0;
  for (const WordFold& fold : WordFolds)
    longest = fold.from.size() > longest ? fold.from.size() : longest;
  return longest;
}

}  // namespace word_folds_internal

// The lengths of the words a fold reads, and whether a word that begins with a byte may be one:
// the quick tests that leave most words alone.
inline constexpr size_t ShortestFoldedWord = word_folds_internal::Shortest();
inline constexpr size_t LongestFoldedWord = word_folds_internal::Longest();
inline constexpr std::array<bool, 256> BeginsFoldedWord = [] {
  std::array<bool, 256> begins{};
  for (const WordFold& fold : WordFolds) begins[uint8_t(fold.from[0])] = true;
  return begins;
}();

// The letters that a fold brings into a folded name: those of `to` that `from` lacks, in a name
// that holds every letter of `from` (and so may hold the word). One entry for each different
// pair, folds that bring no letter left out.
struct FoldLetters {
  uint32_t needs = 0, brings = 0;
};

namespace word_folds_internal {

template <size_t N>
struct LetterList {
  std::array<FoldLetters, N> entries{};
  size_t size = 0;
};

constexpr LetterList<std::size(WordFolds)> AllFoldLetters() {
  LetterList<std::size(WordFolds)> list;
  for (const WordFold& fold : WordFolds) {
    const FoldLetters letters{LettersOf(fold.from), LettersOf(fold.to) & ~LettersOf(fold.from)};
    bool known = letters.brings == 0;
    for (size_t i = 0; i < list.size; ++i)
      known = known ||
              (list.entries[i].needs == letters.needs && list.entries[i].brings == letters.brings);
    if (!known) list.entries[list.size++] = letters;
  }
  return list;
}

inline constexpr LetterList<std::size(WordFolds)> FoldLetterList = AllFoldLetters();

}  // namespace word_folds_internal

inline constexpr auto BroughtLetters = [] {
  std::array<FoldLetters, word_folds_internal::FoldLetterList.size> letters{};
  for (size_t i = 0; i < letters.size(); ++i)
    letters[i] = word_folds_internal::FoldLetterList.entries[i];
  return letters;
}();

// Every letter that some fold may bring in.
inline constexpr uint32_t AllBroughtLetters = [] {
  uint32_t all = 0;
  for (const FoldLetters& fold : BroughtLetters) all |= fold.brings;
  return all;
}();

namespace word_folds_internal {

// The tables that LettersBroughtIn reads. Which folds a name's letters allow (bit i for
// BroughtLetters[i]): for each of the four bytes of the letters (A-H, I-P, Q-X, Y-Z) and each
// value of it, the folds whose needed letters in that byte it holds; a fold is allowed where
// all four bytes allow it. Then the letters that a set of folds brings in, from its low and
// its high seven bits.
inline constexpr int FoldSetHalf = 7;
static_assert(BroughtLetters.size() <= 2 * FoldSetHalf);

struct BroughtTables {
  uint16_t allowedBy[3][256];  // the bytes of A-H, I-P and Q-X
  uint16_t allowedByLast[4];   // the two bits of Y and Z
  uint32_t broughtBy[2][1 << FoldSetHalf];
};

constexpr uint16_t FoldsAllowedBy(uint32_t letters, uint32_t byteMask) {
  uint16_t folds = 0;
  for (size_t i = 0; i < BroughtLetters.size(); ++i)
    if ((BroughtLetters[i].needs & byteMask & ~letters) == 0) folds |= uint16_t(1u << i);
  return folds;
}

inline constexpr BroughtTables Brought = [] {
  BroughtTables t{};
  for (uint32_t b = 0; b < 3; ++b)
    for (uint32_t v = 0; v < 256; ++v)
      t.allowedBy[b][v] = FoldsAllowedBy(v << (8 * b), uint32_t(0xff) << (8 * b));
  for (uint32_t v = 0; v < 4; ++v) t.allowedByLast[v] = FoldsAllowedBy(v << 24, uint32_t(3) << 24);
  for (uint32_t h = 0; h < 2; ++h)
    for (uint32_t set = 0; set < (1u << FoldSetHalf); ++set)
      for (uint32_t i = 0; i < FoldSetHalf && h * FoldSetHalf + i < BroughtLetters.size(); ++i)
        if ((set >> i & 1) != 0) t.broughtBy[h][set] |= BroughtLetters[h * FoldSetHalf + i].brings;
  return t;
}();

}  // namespace word_folds_internal

// The letters that the folds may bring into the folded form of a name that holds `held` (the
// letters A to Z): the brings of every fold whose needs it holds. From tables, for the filter
// asks it of most names in the list: a sixth of the instructions of a test for each fold, and
// no branch.
constexpr uint32_t LettersBroughtIn(uint32_t held) {
  using word_folds_internal::Brought;
  const uint32_t folds =
      uint32_t(Brought.allowedBy[0][held & 0xff]) & Brought.allowedBy[1][held >> 8 & 0xff] &
      Brought.allowedBy[2][held >> 16 & 0xff] & Brought.allowedByLast[held >> 24 & 3];
  return Brought.broughtBy[0][folds & ((1u << word_folds_internal::FoldSetHalf) - 1)] |
         Brought.broughtBy[1][folds >> word_folds_internal::FoldSetHalf];
}

}  // namespace norv

#endif  // NORV_ANSWERS_WORD_FOLDS_H_
