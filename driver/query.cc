#include "driver/query.h"

#include <cstdint>

namespace norv {

bool HasWords(std::span<const char* const> args) {
  bool any = false;
  ForEachWord(args, [&](std::string_view) { any = true; });
  return any;
}

namespace {

// The capital of a letter written in two bytes of UTF-8 (U+0080 to U+07FF), or the code
// itself: Latin-1, Latin Extended-A, Greek and Cyrillic, whose capitals take two bytes too, so
// the query keeps its length. ı (whose capital is I), ĸ, ŉ and the final ς stay as they are.
unsigned CapitalOf(unsigned code) {
  if ((code >= 0xE0 && code <= 0xFE && code != 0xF7) || (code >= 0x3B1 && code <= 0x3CB) ||
      (code >= 0x430 && code <= 0x44F))
    return code == 0x3C2 ? code : code - 0x20;
  if (code == 0xFF) return 0x178;
  if (code >= 0x450 && code <= 0x45F) return code - 0x50;
  // Latin Extended-A pairs each capital with the code after it, the first at an even code
  // except from U+0139 to U+0148 and from U+0179 to U+017E.
  const bool oddFirst = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
  if (code >= 0x100 && code <= 0x17E && code != 0x131 && code != 0x138 && code != 0x149 &&
      (code % 2 == 1) != oddFirst)
    return code - 1;
  return code;
}

}  // namespace

Query BuildQuery(std::span<const char* const> args) {
  Query query;
  ForEachWord(args, [&](std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
      const unsigned b0 = uint8_t(word[i]), b1 = i + 1 < word.size() ? uint8_t(word[i + 1]) : 0;
      if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {
        const unsigned code = CapitalOf(((b0 & 0x1F) << 6) | (b1 & 0x3F));
        query.Append(char(0xC0 | (code >> 6)));
        query.Append(char(0x80 | (code & 0x3F)));
        ++i;
      } else {
        query.Append(UpperChar(word[i]));
      }
    }
    query.Append(' ');
  });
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
