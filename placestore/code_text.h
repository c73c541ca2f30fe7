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

// Inline, with the four digits that every postcode of the place data has written directly:
// the export forms one code text per place.
inline CodeTextBuffer CodeText(uint16_t postcode) {
  if (postcode >= 10000) [[unlikely]]
    return CodeTextOfFiveDigits(postcode);
  return {{char('0' + postcode / 1000), char('0' + postcode / 100 % 10),
           char('0' + postcode / 10 % 10), char('0' + postcode % 10)},
          4};
}

}  // namespace norv

#endif  // NORV_PLACESTORE_CODE_TEXT_H_
