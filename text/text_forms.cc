/*
 * Capitalises a text one character at a time into a WorkText.
 */
#include "text/text_forms.h"

namespace norv {

WorkText UpperText(std::string_view text) {
  WorkText upper;
  for (char c : text) upper.Append(UpperChar(c));
  return upper;
}

}  // namespace norv
