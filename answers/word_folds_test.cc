#include "answers/word_folds.h"

#include <gtest/gtest.h>

#include <random>

namespace norv {
namespace {

// What LettersBroughtIn stands for: the brings of every fold whose needs `held` holds.
uint32_t BroughtByEachFold(uint32_t held) {
  uint32_t brought = 0;
  for (const FoldLetters& fold : BroughtLetters)
    if ((held & fold.needs) == fold.needs) brought |= fold.brings;
  return brought;
}

// The tables give what the folds give, for the letters of each fold's word with one letter
// more or less (where a test of the tables' bytes would go wrong) and for many random names.
TEST(WordFolds, LettersBroughtInAreThoseOfEveryFoldWhoseLettersAreHeld) {
  std::mt19937 random(25);
  std::vector<uint32_t> helds = {0, LetterBits};
  for (const FoldLetters& fold : BroughtLetters) {
    helds.push_back(fold.needs);
    for (int c = 0; c < 26; ++c) {
      helds.push_back(fold.needs | 1u << c);
      helds.push_back(fold.needs & ~(1u << c));
      helds.push_back(LetterBits & ~(1u << c));
    }
  }
  for (int i = 0; i < 200000; ++i) {
    // Names hold a handful of letters: the bits of a few random words together.
    helds.push_back(random() & random() & random() & LetterBits);
    helds.push_back(random() & LetterBits);
  }
  for (uint32_t held : helds) ASSERT_EQ(LettersBroughtIn(held), BroughtByEachFold(held)) << held;
}

}  // namespace
}  // namespace norv
