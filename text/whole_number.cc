/*
 * Decides in one pass whether a text is a number: blanks are skipped, then a sign, and a "$"
 * selects the hexadecimal path over the decimal one.
 */
#include "text/whole_number.h"

#include <cstdint>

namespace norv {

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
      // Leading zeros do not count: "$000000001" has one significant digit and passes,
      // "$100000000" has nine and fails.
      if (digit != 0 || significant > 0) ++significant;
    }
    return significant <= 8;
  }

  // Blanks or a sign with nothing after them hold no digit, so they are refused.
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

}  // namespace norv
