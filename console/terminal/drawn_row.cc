/*
 * Keeps the row in an array indexed by column - 1, where length_ alone says which cells count.
 * Shortening the row leaves old cells behind, and Put overwrites them before length_ covers them
 * again.
 */
#include "console/terminal/drawn_row.h"

#include <algorithm>
#include <cstring>

namespace norv {

void DrawnRow::Put(uint8_t column, std::string_view glyph, uint8_t attribute) {
  if (column == 0 || column > MaxColumns) return;
  // Cells skipped over (a move to the right) are blanks.
  for (int skipped = length_ + 1; skipped < column; ++skipped) {
    cells_[skipped - 1] = Cell{{' '}, 1, attribute};
  }
  Cell& cell = cells_[column - 1];
  cell.length = static_cast<uint8_t>(std::min(glyph.size(), sizeof cell.bytes));
  std::memcpy(cell.bytes, glyph.data(), cell.length);
  cell.attribute = attribute;
  length_ = std::max<int>(length_, column);
}

void DrawnRow::Join(uint8_t column, std::string_view mark) {
  if (column == 0 || column > length_) return;
  Cell& cell = cells_[column - 1];
  // A mark is kept whole or not at all, never cut in the middle.
  if (cell.length + mark.size() > sizeof cell.bytes) return;
  std::memcpy(cell.bytes + cell.length, mark.data(), mark.size());
  cell.length = static_cast<uint8_t>(cell.length + mark.size());
}

void DrawnRow::ClearFrom(uint8_t column) {
  // The minimum keeps a column past the end from lengthening the row.
  length_ = std::min<int>(length_, column > 0 ? column - 1 : 0);
}

// Column must lie in 1 to Length(); the view points into the row's own cell.
std::string_view DrawnRow::Glyph(int column) const {
  const Cell& cell = cells_[column - 1];
  return std::string_view(cell.bytes, cell.length);
}

}  // namespace norv
