#include "driver/query.h"

#include <cstdint>

#include "console/cell_text.h"
#include "text/capital_letters.h"

namespace norv {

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

// The query's words in order, each upper-cased with a blank after it, as far as they fit; the
// one way both queries are built. `cutInCharacter` is set where the cut falls inside a UTF-8
// character.
class QueryWords {
 public:
  void Add(std::string_view text) {
    ForEachWordIn(text, [&](std::string_view word) {
      const size_t room = Query::capacity - query_.size();
      if (word.size() > room) cutInCharacter_ |= room > 0 && IsContinuation(uint8_t(word[room]));
      AppendCapitals(query_, word);
      query_.Append(' ');
    });
  }
  Query End() {
    if (cutInCharacter_) DropCutCharacter(query_);
    if (!query_.empty() && query_.back() == ' ') query_.RemoveLast();
    return query_;
  }

 private:
  Query query_;
  bool cutInCharacter_ = false;
};

}  // namespace

Query BuildQuery(std::span<const char* const> args) {
  QueryWords words;
  for (const char* arg : args) words.Add(arg);
  return words.End();
}

bool HasWords(std::span<const char* const> args) {
  return !BuildQuery(args).empty();
}

Query QueryOfText(std::string_view text) {
  QueryWords words;
  words.Add(text);
  return words.End();
}

SearchMode ChooseSearchMode(std::string_view query) {
  if (IsWholeNumber(query)) return SearchMode::CodeSearch;
  if (query == "*") return SearchMode::ExportAll;
  return SearchMode::NameSearch;
}

}  // namespace norv
