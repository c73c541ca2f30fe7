// A PC character attribute as the SGR sequence (ESC [ ... m) that draws it on an ANSI terminal.
//
// The sequence starts from the terminal's default ("0"), so it never depends on what was in
// effect before: bit 3 (high intensity) is bold ("1"), bit 7 (blink) is blink ("5"), the
// foreground colour (bits 0-2) and the background colour (bits 4-6) are the ANSI colours of the
// same name ("30"-"37", "40"-"47"). Light grey on black, the attribute 7, stands for the
// terminal's own colours: a light grey foreground and a black background are left at the
// terminal's defaults, so attribute 7 is "ESC [ 0 m".
#ifndef NORV_CONSOLE_TERMINAL_ATTRIBUTE_SGR_H_
#define NORV_CONSOLE_TERMINAL_ATTRIBUTE_SGR_H_

#include <cstdint>
#include <string_view>

namespace norv {

// Long enough for the longest: ESC [ 0 ; 1 ; 5 ; 3 x ; 4 x m.
struct SgrSequence {
  char bytes[16];
  uint8_t length = 0;
  std::string_view View() const { return std::string_view(bytes, length); }
};

SgrSequence AttributeSgr(uint8_t attribute);

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_ATTRIBUTE_SGR_H_
