#include "driver/query.h"

#include <cstdint>

namespace norv {

namespace {

// The words of `text`, upper-cased, each with a blank after it; the one loop of both queries.
void AppendWords(Query& query, std::string_view text) {
  ForEachWordIn(text, [&](std::string_view word) {
    query.Append(UpperText(word).view());
    query.Append(' ');
  });
}

Query EndQuery(Query& query) {
  if (!query.empty() && query.back() == ' ') query.RemoveLast();
  return query;
}

}  // namespace

Query BuildQuery(std::span<const char* const> args) {
  Query query;
  for (const char* arg : args) AppendWords(query, arg);
  return EndQuery(query);
}

bool HasWords(std::span<const char* const> args) {
  return !BuildQuery(args).empty();
}

Query QueryOfText(std::string_view text) {
  Query query;
  AppendWords(query, text);
  return EndQuery(query);
}

SearchMode ChooseSearchMode(std::string_view query) {
  if (IsWholeNumber(query)) return SearchMode::CodeSearch;
  if (query == "*") return SearchMode::ExportAll;
  return SearchMode::NameSearch;
}

}  // namespace norv
