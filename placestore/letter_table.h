// The letters that a packed name holds, told without unpacking it: for each packed byte value,
// the letters A to Z of the piece it stands for, OR-ed over the name's bytes. A pass that wants
// only names with certain letters rules out the others from the stored record alone.
#ifndef NORV_PLACESTORE_LETTER_TABLE_H_
#define NORV_PLACESTORE_LETTER_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "placestore/place_data.h"
#include "placestore/record_masks.h"  // LetterBit, the same letter bits as the masks

namespace norv {

class LetterTable {
 public:
  // From the fragment table of the data the pass reads (null reads as a table of empty
  // entries, as the reader reads it).
  explicit LetterTable(const FragmentTable* fragments);

  // The letters of the packed name of `size` bytes at `packed`.
  uint32_t LettersOf(const uint8_t* packed, size_t size) const {
    uint32_t held = 0;
    for (size_t i = 0; i < size; ++i) held |= letters_[packed[i]];
    return held;
  }

 private:
  std::array<uint32_t, 256> letters_{};
};

}  // namespace norv

#endif  // NORV_PLACESTORE_LETTER_TABLE_H_
