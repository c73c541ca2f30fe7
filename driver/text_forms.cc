#include "driver/text_forms.h"

namespace norv {

std::string_view DotsAfter(std::string_view name) {
  const size_t from = name.size() < NameWidth ? name.size() : NameWidth;
  return {NameDots.data() + from, NameWidth - from};
}

WorkText UpperText(std::string_view text) {
  WorkText upper;
  for (char c : text) upper.Append(UpperChar(c));
  return upper;
}

}  // namespace norv
