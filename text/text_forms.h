// The text forms of the query and the result lines.
#ifndef NORV_TEXT_TEXT_FORMS_H_
#define NORV_TEXT_TEXT_FORMS_H_

#include <string_view>

#include "text/bounded_text.h"

namespace norv {

// Result lines fill a name with dots to NameWidth columns; a longer name has none after it.
inline constexpr size_t NameWidth = 32;
inline constexpr std::string_view NameDots = "................................";
static_assert(NameDots.size() == NameWidth);

// The dots that follow `name` in a result line. Inline: every result line asks it, 7
// instructions fewer per line (callgrind, `norv e`).
inline std::string_view DotsAfter(std::string_view name) {
  const size_t from = name.size() < NameWidth ? name.size() : NameWidth;
  return {NameDots.data() + from, NameWidth - from};
}

// The `count` characters of `text` from `from`, or as many of them as it has: a slice that
// cannot throw. string_view::substr would bring the standard library's exception messages
// into the program, some 20 KB of a static one, for a range that is right by construction.
inline constexpr std::string_view Slice(std::string_view text, size_t from,
                                        size_t count = std::string_view::npos) {
  from = from < text.size() ? from : text.size();
  count = count < text.size() - from ? count : text.size() - from;
  return {text.data() + from, count};
}

// a to z become A to Z; every other character (codes above 127 included), and the length, stay
// as they are.
inline constexpr char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

inline constexpr size_t MaxTextLength = 255;
using WorkText = BoundedText<MaxTextLength>;
WorkText UpperText(std::string_view text);

}  // namespace norv

#endif  // NORV_TEXT_TEXT_FORMS_H_
