// From the command line to the query and the search mode.
//
// A word is a longest run of characters with codes above 32; every character from 0 to 32
// separates words and belongs to none. There is no quoting, no escape and no option: an
// argument may hold several words, or none.
#ifndef NORV_DRIVER_QUERY_H_
#define NORV_DRIVER_QUERY_H_

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "driver/text_forms.h"

namespace norv {

// The upper-cased words joined by single blanks, cut to its first 255 characters less a blank
// that ends them. Never begins with a blank; empty only when there are no words.
using Query = WorkText;

enum class SearchMode { CodeSearch, NameSearch, ExportAll };

inline constexpr bool IsWordChar(char c) {
  return static_cast<unsigned char>(c) > 32;
}

// Calls `visit(word)` for each word of `text`, in order.
template <typename Visit>
void ForEachWordIn(std::string_view rest, Visit&& visit) {
  while (!rest.empty()) {
    size_t start = 0;
    while (start < rest.size() && !IsWordChar(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && IsWordChar(rest[end])) ++end;
    if (end > start) visit(rest.substr(start, end - start));
    rest.remove_prefix(end);
  }
}

// Calls `visit(word)` for each word of `args`, in order.
template <typename Visit>
void ForEachWord(std::span<const char* const> args, Visit&& visit) {
  for (const char* arg : args) ForEachWordIn(arg, visit);
}

bool HasWords(std::span<const char* const> args);
Query BuildQuery(std::span<const char* const> args);
// The query of a command line whose one argument is `text` (a line of a list of queries). A
// byte 0, which no argument can hold, separates words as every code up to 32 does.
Query QueryOfText(std::string_view text);

// True when the whole text, after blanks at its start, is a signed 32-bit decimal number
// (-2147483648 to 2147483647) or a "$" and at most eight significant hexadecimal digits, each
// with an optional sign before it. Leading zeros are allowed.
bool IsWholeNumber(std::string_view text);

SearchMode ChooseSearchMode(std::string_view query);

// The 1-based position of the first occurrence of `query` in `text`, compared code for code;
// 0 when there is none. REQUIRES: query is not empty.
inline size_t FirstOccurrence(std::string_view text, std::string_view query) {
  if (query.size() > text.size()) return 0;
  const char first = query[0];
  const size_t last = text.size() - query.size();
  for (size_t i = 0; i <= last; ++i) {
    if (text[i] == first &&
        std::memcmp(text.data() + i + 1, query.data() + 1, query.size() - 1) == 0)
      return i + 1;
  }
  return 0;
}

}  // namespace norv

#endif  // NORV_DRIVER_QUERY_H_
