// What a query of a number is: the searches look for it in the postcodes.
#ifndef NORV_TEXT_WHOLE_NUMBER_H_
#define NORV_TEXT_WHOLE_NUMBER_H_

#include <string_view>

namespace norv {

// True when the whole text, after blanks at its start, is a signed 32-bit decimal number
// (-2147483648 to 2147483647) or a "$" and at most eight significant hexadecimal digits, each
// with an optional sign before it. Leading zeros are allowed.
bool IsWholeNumber(std::string_view text);

}  // namespace norv

#endif  // NORV_TEXT_WHOLE_NUMBER_H_
