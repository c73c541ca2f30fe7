/*
 * Builds each text in a bounded buffer: a name plus its dots, or characters folded singly.
 */
#include "driver/text_forms.h"

namespace norv {

DottedNameBuffer DottedName(std::string_view name) {
  DottedNameBuffer text(name);
  text.Append(DotsAfter(name));
  return text;
}

WorkText UpperText(std::string_view text) {
  WorkText upper;
  for (char c : text) upper.Append(UpperChar(c));
  return upper;
}

}  // namespace norv
