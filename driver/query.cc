#include "driver/query.h"

#include <cstdint>

#include "text/capital_letters.h"

namespace norv {

bool HasWords(std::span<const char* const> args) {
  bool any = false;
  ForEachWord(args, [&](std::string_view) { any = true; });
  return any;
}

Query BuildQuery(std::span<const char* const> args) {
  Query query;
  ForEachWord(args, [&](std::string_view word) {
    AppendCapitals(query, word);
    query.Append(' ');
  });
  if (!query.empty() && query.back() == ' ') query.RemoveLast();
  return query;
}

SearchMode ChooseSearchMode(std::string_view query) {
  if (IsWholeNumber(query)) return SearchMode::CodeSearch;
  if (query == "*") return SearchMode::ExportAll;
  return SearchMode::NameSearch;
}

}  // namespace norv
