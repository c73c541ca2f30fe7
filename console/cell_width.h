// How many cells of a terminal a character takes, as the terminals that count cells do (they
// use or follow glibc's wcwidth). The table is made in every build from the Unicode data by
// tools/cellwidths, which says the rules.
#ifndef NORV_CONSOLE_CELL_WIDTH_H_
#define NORV_CONSOLE_CELL_WIDTH_H_

#include <cstddef>
#include <cstdint>

namespace norv {

enum class CellClass : uint8_t {
  None = 0,    // drawn on the cell before it: a combining mark, a joining Hangul jamo
  One = 1,     // one cell
  Two = 2,     // two cells: East Asian wide and full-width forms, most emoji
  Format = 3,  // a format control (direction marks and embeddings, zero-width space and
               // joiners, ...): terminals draw it in no cell or act on it, so it is never drawn
};

// REQUIRES: character <= U+10FFFF.
CellClass CellClassOf(char32_t character);

// The generated table (tools/cellwidths/main.cc says its form).
extern const uint8_t CellClassRuns[];
extern const size_t CellClassRunsSize;

}  // namespace norv

#endif  // NORV_CONSOLE_CELL_WIDTH_H_
