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

// The letters that the folds may bring into the folded form of a name that holds `held`; a
// test for each entry, unrolled, for the filter asks it of most names in the list.
template <size_t... I>
constexpr uint32_t LettersBroughtIn(uint32_t held, std::index_sequence<I...>) {
  constexpr std::array<FoldLetters, sizeof...(I)> folds = BroughtLetters;
  uint32_t brought = 0;
  // A branch a fold, which most names skip: fewer instructions than a select each.
  (
      [&] {
        if ((held & folds[I].needs) == folds[I].needs) brought |= folds[I].brings;
      }(),
      ...);
  return brought;
}
constexpr uint32_t LettersBroughtIn(uint32_t held) {
  return LettersBroughtIn(held, std::make_index_sequence<BroughtLetters.size()>());
}

}  // namespace norv

#endif  // NORV_ANSWERS_WORD_FOLDS_H_
