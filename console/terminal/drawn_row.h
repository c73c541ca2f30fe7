// What the terminal console has drawn on the cursor's row, cell by cell, so that the row can be
// drawn again when the screen is no longer the program's own (after Ctrl-Z and `fg`, the shell
// has written its lines where the program's were).
//
// Only the row the cursor is on is kept: leaving it (a line end, a move to another row) forgets
// it. A fixed array, nothing allocated.
#ifndef NORV_CONSOLE_TERMINAL_DRAWN_ROW_H_
#define NORV_CONSOLE_TERMINAL_DRAWN_ROW_H_

#include <cstdint>
#include <string_view>

namespace norv {

class DrawnRow {
 public:
  static constexpr int MaxColumns = 255;

  // A new row: nothing drawn on it.
  void Forget() { length_ = 0; }
  // The cell at column (1-based) now shows glyph (one character, at most 4 bytes of UTF-8;
  // empty for the right half of a wide character).
  void Put(uint8_t column, std::string_view glyph, uint8_t attribute);
  // A mark that takes no cell joins the cell at column, where that cell is kept and has room
  // (a mark or two after its character); otherwise it is not kept.
  void Join(uint8_t column, std::string_view mark);
  // Blanked from column to the right edge.
  void ClearFrom(uint8_t column);

  // The cells 1 to Length() are kept; those beyond are blank.
  int Length() const { return length_; }
  std::string_view Glyph(int column) const;
  uint8_t Attribute(int column) const { return cells_[column - 1].attribute; }

 private:
  struct Cell {
    char bytes[8];
    uint8_t length;
    uint8_t attribute;
  };
  Cell cells_[MaxColumns];
  int length_ = 0;
};

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_DRAWN_ROW_H_
