#include "console/cell_width.h"

namespace norv {

CellClass CellClassOf(char32_t character) {
  // The runs are walked from U+0000: text that is not ASCII is rare and drawn only on a
  // terminal, so a kilobyte of table read in order costs nothing noticeable, and an index
  // would cost bytes of the program.
  char32_t start = 0;
  size_t at = 0;
  while (at < CellClassRunsSize) {
    const uint8_t first = CellClassRuns[at++];
    uint32_t rest = first & 0x1F;
    bool more = (first & 0x20) != 0;
    for (int shift = 5; more && at < CellClassRunsSize; shift += 7) {
      const uint8_t next = CellClassRuns[at++];
      rest |= uint32_t(next & 0x7F) << shift;
      more = (next & 0x80) != 0;
    }
    start += rest + 1;
    if (character < start) return CellClass(first >> 6);
  }
  return CellClass::One;
}

}  // namespace norv
