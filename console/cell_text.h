// Text as the terminal console draws it: one screen cell per character, and nothing in it that
// could act on the terminal.
//
// The text is UTF-8. Each step takes one of:
//  - a control the console carries out itself: 7 (bell), 8 (backspace), 10 (line feed) and
//    13 (carriage return);
//  - a character drawn in one cell, as its own bytes;
//  - a substitute, U+FFFD (one cell), drawn in place of anything else: any other control code,
//    DEL, a C1 control (U+0080 to U+009F), a byte that is not part of a well-formed UTF-8
//    character (each such byte on its own), and a character that terminals draw in no cell or
//    in two (combining marks, zero-width and direction controls, East Asian wide forms, emoji).
// So text given to the console, whatever its source, can never start an escape sequence, and
// the console's column count is the terminal's.
#ifndef NORV_CONSOLE_CELL_TEXT_H_
#define NORV_CONSOLE_CELL_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norv {

struct TextStep {
  // 7, 8, 10 or 13 for a control carried out; 0 for a cell, whose bytes are in glyph.
  uint8_t control = 0;
  std::string_view glyph;
  size_t consumed = 0;  // bytes of the text this step used, at least 1
};

inline constexpr std::string_view Substitute = "\xEF\xBF\xBD";  // U+FFFD

// REQUIRES: text is not empty.
TextStep NextTextStep(std::string_view text);

// Whether terminals draw the character in exactly one cell.
bool FillsOneCell(char32_t character);

}  // namespace norv

#endif  // NORV_CONSOLE_CELL_TEXT_H_
