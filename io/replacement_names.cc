/*
 * Builds the pattern that mkstemp fills in and parses a finished name back to its process id, 0
 * meaning no match. Both directions share Marker and Unique, so a change to the format must suit
 * both.
 */
#include "io/replacement_names.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace norv::replacement_names {
namespace {

constexpr unsigned long LargestId = 2147483647;

bool MadeByMkstemp(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

void MakePattern(const char* name, size_t length, unsigned long id, char* pattern) {
  std::snprintf(pattern, PatternSize(length), "%.*s%s%lu%s", int(length), name, Marker, id, Unique);
}

// Read from both ends by pointer: string_view's substr would bring in the exceptions it throws.
unsigned long OwnerOf(std::string_view entry, std::string_view name) {
  constexpr size_t marker = sizeof Marker - 1, unique = sizeof Unique - 1;
  // The 1 demands at least one digit. The length is tested first so that the comparisons and
  // pointers below stay inside entry.
  if (entry.size() < name.size() + marker + 1 + unique ||
      std::memcmp(entry.data(), name.data(), name.size()) != 0 ||
      std::memcmp(entry.data() + name.size(), Marker, marker) != 0) {
    return 0;
  }
  const char* digit = entry.data() + name.size() + marker;
  // In "data.txt.norv-12-a0Z9bY" digit is at the 1 and end at the dash before a0Z9bY.
  const char* end = entry.data() + entry.size() - unique;
  if (*end != '-' || *digit == '0' || end - digit > ptrdiff_t(MaxIdDigits)) return 0;
  for (const char* c = end + 1; c < entry.data() + entry.size(); ++c) {
    if (!MadeByMkstemp(*c)) return 0;
  }
  unsigned long id = 0;
  for (; digit < end; ++digit) {
    if (*digit < '0' || *digit > '9') return 0;
    id = id * 10 + unsigned(*digit - '0');
  }
  return id <= LargestId ? id : 0;
}

}  // namespace norv::replacement_names
