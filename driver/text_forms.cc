#include "driver/text_forms.h"

namespace norv {

CodeTextBuffer CodeText(uint16_t postcode) {
  char digits[5];
  size_t n = 0;
  do {
    digits[n++] = char('0' + postcode % 10);
    postcode /= 10;
  } while (postcode != 0);

  CodeTextBuffer text;
  if (n < CodeWidth) text.Append('0', CodeWidth - n);
  while (n > 0) text.Append(digits[--n]);
  return text;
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
