// From the command line to the query and the search mode.
//
// A word is a longest run of characters with codes above 32; every character from 0 to 32
// separates words and belongs to none. There is no quoting, no escape and no option: an
// argument may hold several words, or none.
#ifndef NORV_DRIVER_QUERY_H_
#define NORV_DRIVER_QUERY_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "text/text_forms.h"
#include "text/whole_number.h"

namespace norv {

// The upper-cased words (a to z, and the letters of Latin-1 in UTF-8)
// joined by single blanks, cut to its first 255 characters less a blank that ends them. Never
// begins with a blank; empty only when there are no words.
using Query = WorkText;

enum class SearchMode { CodeSearch, NameSearch, ExportAll };

inline constexpr bool IsWordChar(char c) {
  return static_cast<unsigned char>(c) > 32;
}

// Calls `visit(word)` for each word of `text`, in order.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachWordIn(std::string_view rest, Visit&& visit) {
  while (!rest.empty()) {
    size_t start = 0;
    while (start < rest.size() && !IsWordChar(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && IsWordChar(rest[end])) ++end;
    if (end > start) visit(rest.substr(start, end - start));
    rest.remove_prefix(end);
  }
}

bool HasWords(std::span<const char* const> args);
Query BuildQuery(std::span<const char* const> args);
// The query of a command line whose one argument is `text` (a line of a list of queries). A
// byte 0, which no argument can hold, separates words as every code up to 32 does.
Query QueryOfText(std::string_view text);

// A whole number (whole_number.h) is looked for in the postcodes, "*" exports every place.
SearchMode ChooseSearchMode(std::string_view query);

}  // namespace norv

#endif  // NORV_DRIVER_QUERY_H_
