/*
 * Works out the letters of each byte value ahead, so that LettersOf only has to look up and OR.
 */
#include "placestore/letter_table.h"

#include <string_view>

namespace norv {

LetterTable::LetterTable(const FragmentTable* fragments) {
  // Byte 0 keeps its initial value, no letters.
  for (int b = 1; b < 256; ++b) {
    if (b >= FirstFragmentCode && b <= LastFragmentCode) {
      if (fragments == nullptr) continue;
      for (char c : (*fragments)[b - FirstFragmentCode]) letters_[b] |= LetterBit(c);
    } else {
      letters_[b] = LetterBit(char(b));
    }
  }
}

}  // namespace norv
