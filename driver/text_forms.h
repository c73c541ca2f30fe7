// The text forms that result lines and the export file share.
#ifndef NORV_DRIVER_TEXT_FORMS_H_
#define NORV_DRIVER_TEXT_FORMS_H_

#include <cstdint>
#include <string_view>

#include "driver/bounded_text.h"
#include "placestore/place_data.h"

namespace norv {

inline constexpr size_t NameWidth = 32;  // result lines fill a name with dots to this width
inline constexpr size_t CodeWidth = 4;   // the least number of characters of a code text

// A postcode as decimal text, with "0" in front up to CodeWidth characters: 200 gives 0200,
// 0 gives 0000; 10000 and more keep all their digits.
using CodeTextBuffer = BoundedText<5>;
CodeTextBuffer CodeTextOfFiveDigits(uint16_t postcode);
// Inline, with the four digits that every postcode of the place data has written directly:
// a code search forms one code text per place.
inline CodeTextBuffer CodeText(uint16_t postcode) {
  if (postcode >= 10000) [[unlikely]]
    return CodeTextOfFiveDigits(postcode);
  const char digits[4] = {char('0' + postcode / 1000), char('0' + postcode / 100 % 10),
                          char('0' + postcode / 10 % 10), char('0' + postcode % 10)};
  return CodeTextBuffer(std::string_view(digits, 4));
}

// A name followed by "." up to NameWidth characters; a longer name comes back unchanged.
using DottedNameBuffer = BoundedText < MaxNameLength<NameWidth ? NameWidth : MaxNameLength>;
DottedNameBuffer DottedName(std::string_view name);

// a to z become A to Z; every other character (codes above 127 included), and the length, stay
// as they are.
inline constexpr char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

inline constexpr size_t MaxTextLength = 255;
using WorkText = BoundedText<MaxTextLength>;
WorkText UpperText(std::string_view text);

}  // namespace norv

#endif  // NORV_DRIVER_TEXT_FORMS_H_
