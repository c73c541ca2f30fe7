#include "text/capital_letters.h"

#include <cstdint>

namespace norv {

namespace {

// The capital of a letter written in two bytes of UTF-8 (U+0080 to U+07FF), or the code
// itself: the letters of Latin-1 (é, ü, ñ ...), which names pasted here have.
unsigned CapitalOf(unsigned code) {
  if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 0x20;
  return code == 0xFF ? 0x178 : code;
}

}  // namespace

void AppendCapitals(WorkText& text, std::string_view word) {
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned b0 = uint8_t(word[i]), b1 = i + 1 < word.size() ? uint8_t(word[i + 1]) : 0;
    if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {
      const unsigned code = CapitalOf(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      text.Append(char(0xC0 | (code >> 6)));
      text.Append(char(0x80 | (code & 0x3F)));
      ++i;
    } else {
      text.Append(UpperChar(word[i]));
    }
  }
}

}  // namespace norv
