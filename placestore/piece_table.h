// Building a PieceTable from a FragmentTable, for place data made at run time (tests, fuzzers
// and tools); the compiled-in data has its piece table generated with it. Header only, so that
// the packer can use it without linking the place store it generates.
#ifndef NORV_PLACESTORE_PIECE_TABLE_H_
#define NORV_PLACESTORE_PIECE_TABLE_H_

#include <algorithm>

#include "placestore/place_data.h"

namespace norv {

// Fills `pieces` with the piece of every byte value: the entry of `fragments` for a fragment
// code, the one character for any other byte but 0. An entry longer than MaxFragmentLength
// is cut to that length (the reader never reaches it in data that obeys the rules).
inline void FillPieceTable(const FragmentTable& fragments, PieceTable& pieces) {
  for (int b = 0; b < int(pieces.size()); ++b) {
    PieceSlot& slot = pieces[b];
    slot = PieceSlot{};
    if (b >= FirstFragmentCode && b <= LastFragmentCode) {
      std::string_view entry = fragments[b - FirstFragmentCode];
      slot.length = uint8_t(std::min<size_t>(entry.size(), MaxFragmentLength));
      std::copy_n(entry.data(), slot.length, slot.chars);
    } else if (b != 0) {
      slot.chars[0] = char(b);
      slot.length = 1;
    }
  }
}

}  // namespace norv

#endif  // NORV_PLACESTORE_PIECE_TABLE_H_
