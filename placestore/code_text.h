// A postcode as the text that searches, result lines and the export file show: its decimal
// digits with "0" in front up to CodeWidth characters (200 gives 0200, 0 gives 0000); 10000
// and more keep all their digits.
#ifndef NORV_PLACESTORE_CODE_TEXT_H_
#define NORV_PLACESTORE_CODE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norv {

inline constexpr size_t CodeWidth = 4;  // the least number of characters of a code text

struct CodeTextBuffer {
  char chars[5];
  uint8_t length;

  std::string_view view() const { return {chars, length}; }
  size_t size() const { return length; }
};

CodeTextBuffer CodeTextOfFiveDigits(uint16_t postcode);

// "00" to "99": the two digits of each number below 100, side by side.
inline constexpr char DigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Inline, with the four digits that every postcode of the place data has written directly:
// the export forms one code text per place. Two digits at a time from DigitPairs: one
// division by 100 instead of four by powers of ten, 18 instructions fewer per place of
// `norv '*'` (callgrind).
inline CodeTextBuffer CodeText(uint16_t postcode) {
  if (postcode >= 10000) [[unlikely]]
    return CodeTextOfFiveDigits(postcode);
  const unsigned high = postcode / 100u;
  const unsigned low = postcode - high * 100u;
  CodeTextBuffer text{{DigitPairs[2 * high], DigitPairs[2 * high + 1], DigitPairs[2 * low],
                       DigitPairs[2 * low + 1], '\0'},
                      4};
  return text;
}

}  // namespace norv

#endif  // NORV_PLACESTORE_CODE_TEXT_H_
