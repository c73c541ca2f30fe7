/*
 * Joins the digits on both sides of a blank into digits_, which Answers fills before Head prints
 * them.
 */
#include "answers/split_postcode_reading.h"

namespace norv {

bool SplitPostcodeReading::Answers(size_t, Where) {
  const std::string_view plain = query_.plain.view();
  const size_t blank = plain.find(' ');
  // No blank gives npos, also above 3; what passes leaves exactly four bytes for digits_.
  if (plain.size() != 5 || blank == 0 || blank > 3) return false;
  for (size_t i = 0, k = 0; i < plain.size(); ++i)
    if (i != blank) digits_[k++] = plain[i];
  const long code = DigitsValue({digits_, 4});
  codes_[0] = uint16_t(code);
  count_ = 1;
  return code >= 0 && FindPlaces();
}

void SplitPostcodeReading::Head(HeadingText& text, size_t, Where) const {
  text.Append("in postcode ");
  text.Append({digits_, 4});
  text.Append(':');
}

}  // namespace norv
