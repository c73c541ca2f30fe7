// Text as the terminal console draws it: each character in the cells a terminal gives it, and
// nothing in it that could act on the terminal.
//
// The text is UTF-8. Each step takes one of:
//  - a control the console carries out itself: 7 (bell), 8 (backspace), 10 (line feed) and
//    13 (carriage return);
//  - a character drawn as its own bytes, in the cells that cell_width.h gives it: one, two
//    (East Asian wide forms, emoji) or none (a combining mark, drawn on the cell before it);
//  - "?" (one cell) in place of a format control (cell_width.h), so that no direction mark or
//    embedding can reorder the text on a terminal that follows them;
//  - a substitute, U+FFFD (one cell), in place of any other control code, DEL, a C1 control
//    (U+0080 to U+009F), and a byte that is not part of a well-formed UTF-8 character (each
//    such byte on its own).
// So text given to the console, whatever its source, can never start an escape sequence, and
// the console's column count is the terminal's.
#ifndef NORV_CONSOLE_CELL_TEXT_H_
#define NORV_CONSOLE_CELL_TEXT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norv {

struct TextStep {
  // 7, 8, 10 or 13 for a control carried out; 0 for a character, whose bytes are in glyph.
  uint8_t control = 0;
  uint8_t cells = 1;  // of a character: 0, 1 or 2
  std::string_view glyph;
  size_t consumed = 0;  // bytes of the text this step used, at least 1
};

inline constexpr std::string_view Substitute = "\xEF\xBF\xBD";  // U+FFFD
inline constexpr std::string_view FormatSubstitute = "?";

// REQUIRES: text is not empty.
TextStep NextTextStep(std::string_view text);

// Whether a byte continues a UTF-8 character (10xxxxxx) rather than starting one.
inline constexpr bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The well-formed UTF-8 character of two to four bytes at the start of text: its length and
// code point; a length of 0 where the bytes there are not one (a lone or stray byte, an
// overlong form, a UTF-16 surrogate, anything past U+10FFFF).
struct Utf8Character {
  size_t length = 0;
  char32_t code = 0;
};
Utf8Character DecodeUtf8(std::string_view text);

// Printable ASCII (0x20 to 0x7E): the characters that every console passes on as they are, one
// cell each. Finding where a run of them ends is the fast path of drawing, so it looks at 8
// bytes at a time: in a word w, a byte lies outside 20..7E exactly when the top bit of its
// byte in w, w - 0x20.. or w + 0x01.. is set. The lowest such byte sees no borrow or carry
// from the bytes below it, which are all in range, so it is found exactly; what the bytes
// above it show does not matter.
inline uint64_t BytesOutsidePrintableAscii(uint64_t word) {
  constexpr uint64_t Ones = 0x0101010101010101;
  constexpr uint64_t TopBits = 0x8080808080808080;
  return ((word - 0x20 * Ones) | word | (word + Ones)) & TopBits;
}

// The number of bytes at the start of text that are printable ASCII.
inline size_t PrintableAsciiRun(std::string_view text) {
  const char* const start = text.data();
  const char* p = start;
  const char* const end = start + text.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if (const uint64_t outside = BytesOutsidePrintableAscii(word); outside != 0) {
        return static_cast<size_t>(p - start) + std::countr_zero(outside) / 8;
      }
    }
  }
  while (p != end && *p >= 0x20 && *p < 0x7F) ++p;
  return static_cast<size_t>(p - start);
}

// Copies the `size` bytes at src to dest when all of them are printable ASCII, and says
// whether they were; dest has room for `size` bytes, and what it holds after a false answer is
// of no use. The fast path of the plain console, for the pieces of a result line: with SSE2,
// 16 bytes at a time, the last block overlapping the one before it; 8 to 15 bytes as two
// overlapping words, 4 to 7 as two overlapping halves, 1 to 3 as the first, middle and last
// byte. No loop over bytes, and no call.
inline bool CopyIfPrintableAscii(char* dest, const char* src, size_t size) {
#if defined(__SSE2__)
  if (size >= 16) {
    // A byte is printable ASCII exactly when, plus 1 and read as signed, it is above 0x20
    // (0x7F becomes -128, 0x80 to 0xFF become -127 to 0): one add and one compare a block
    // instead of two compares and an and, and the blocks' answers and-ed as vectors and read
    // once. 11 instructions fewer for a 42-byte result line (callgrind, `norv e`).
    const __m128i one = _mm_set1_epi8(1);
    const __m128i space = _mm_set1_epi8(0x20);
    auto printable = [&](__m128i block) { return _mm_cmpgt_epi8(_mm_add_epi8(block, one), space); };
    __m128i all = _mm_set1_epi8(-1);
    for (size_t at = 0; at + 16 < size; at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
      all = _mm_and_si128(all, printable(block));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + at), block);
    }
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size - 16));
    all = _mm_and_si128(all, printable(last));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + size - 16), last);
    return _mm_movemask_epi8(all) == 0xFFFF;
  }
#endif
  uint64_t outside = 0;
  if (size >= 8) {
    uint64_t word;
    for (size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&word, src + at, 8);
      outside |= BytesOutsidePrintableAscii(word);
      std::memcpy(dest + at, &word, 8);
    }
    std::memcpy(&word, src + size - 8, 8);
    outside |= BytesOutsidePrintableAscii(word);
    std::memcpy(dest + size - 8, &word, 8);
  } else if (size >= 4) {
    uint32_t first, last;
    std::memcpy(&first, src, 4);
    std::memcpy(&last, src + size - 4, 4);
    outside = BytesOutsidePrintableAscii(first | uint64_t{last} << 32);
    std::memcpy(dest, &first, 4);
    std::memcpy(dest + size - 4, &last, 4);
  } else if (size > 0) {
    const char first = src[0], middle = src[size / 2], last = src[size - 1];
    constexpr uint64_t Padding = 0x4141414141000000;  // "A"s: printable
    outside =
        BytesOutsidePrintableAscii(Padding | uint64_t{uint8_t(first)} |
                                   uint64_t{uint8_t(middle)} << 8 | uint64_t{uint8_t(last)} << 16);
    dest[0] = first;
    dest[size / 2] = middle;
    dest[size - 1] = last;
  }
  return outside == 0;
}

}  // namespace norv

#endif  // NORV_CONSOLE_CELL_TEXT_H_
