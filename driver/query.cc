#include "driver/query.h"

#include <cstdint>

#include "console/cell_text.h"
#include "text/capital_letters.h"

namespace norv {

bool HasWords(std::span<const char* const> args) {
  bool any = false;
  ForEachWord(args, [&](std::string_view) { any = true; });
  return any;
}

namespace {

// A cut inside a UTF-8 character takes the character's first bytes with it: a lone lead byte
// would end the query (and the not-found line) with a byte that is no character.
void DropCutCharacter(Query& query) {
  const std::string_view text = query.view();
  size_t tail = 0;  // continuation bytes at the end
  while (tail < 3 && tail < text.size() && IsContinuation(uint8_t(text[text.size() - 1 - tail])))
    ++tail;
  const uint8_t lead = tail < text.size() ? uint8_t(text[text.size() - 1 - tail]) : 0;
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length > tail + 1)
    for (size_t i = 0; i <= tail; ++i) query.RemoveLast();
}

}  // namespace

Query BuildQuery(std::span<const char* const> args) {
  Query query;
  bool cutInCharacter = false;
  ForEachWord(args, [&](std::string_view word) {
    const size_t room = Query::capacity - query.size();
    if (word.size() > room) cutInCharacter |= room > 0 && IsContinuation(uint8_t(word[room]));
    AppendCapitals(query, word);
    query.Append(' ');
  });
  if (cutInCharacter) DropCutCharacter(query);
  if (!query.empty() && query.back() == ' ') query.RemoveLast();
  return query;
}

SearchMode ChooseSearchMode(std::string_view query) {
  if (IsWholeNumber(query)) return SearchMode::CodeSearch;
  if (query == "*") return SearchMode::ExportAll;
  return SearchMode::NameSearch;
}

}  // namespace norv
