#include "driver/query.h"

#include <cstdint>

#include "console/cell_text.h"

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
    query.Append(UpperText(word).view());
    query.Append(' ');
  });
  if (cutInCharacter) DropCutCharacter(query);
  if (!query.empty() && query.back() == ' ') query.RemoveLast();
  return query;
}

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool IsWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  if (i < text.size() && text[i] == '$') {
    ++i;
    if (i == text.size()) return false;
    int significant = 0;
    for (; i < text.size(); ++i) {
      int digit = HexDigitValue(text[i]);
      if (digit < 0) return false;
      if (digit != 0 || significant > 0) ++significant;
    }
    return significant <= 8;
  }

  if (i == text.size()) return false;
  // The magnitude is checked against the limit as it grows, so it never overflows.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + uint64_t(text[i] - '0');
    if (value > limit) return false;
  }
  return true;
}

SearchMode ChooseSearchMode(std::string_view query) {
  if (IsWholeNumber(query)) return SearchMode::CodeSearch;
  if (query == "*") return SearchMode::ExportAll;
  return SearchMode::NameSearch;
}

}  // namespace norv
