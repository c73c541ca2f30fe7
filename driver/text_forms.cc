#include "driver/text_forms.h"

namespace norv {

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
