#include "driver/text_forms.h"

namespace norv {

CodeTextBuffer CodeTextOfFiveDigits(uint16_t postcode) {
  char digits[5];
  for (int i = 4; i >= 0; --i, postcode /= 10) digits[i] = char('0' + postcode % 10);
  return CodeTextBuffer(std::string_view(digits, 5));
}

DottedNameBuffer DottedName(std::string_view name) {
  DottedNameBuffer text(name);
  if (text.size() < NameWidth) text.Append('.', NameWidth - text.size());
  return text;
}

WorkText UpperText(std::string_view text) {
  WorkText upper;
  for (char c : text) upper.Append(UpperChar(c));
  return upper;
}

}  // namespace norv
