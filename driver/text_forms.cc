#include "driver/text_forms.h"

namespace norv {

std::string_view DotsAfter(std::string_view name) {
  constexpr std::string_view Dots = "................................";
  static_assert(Dots.size() == NameWidth);
  const size_t from = name.size() < NameWidth ? name.size() : NameWidth;
  return {Dots.data() + from, NameWidth - from};
}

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
