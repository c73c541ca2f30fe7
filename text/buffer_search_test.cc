// The substring searches, the plain one and the one for names in their record buffers.
#include "text/buffer_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "placestore/place_reader.h"

namespace norv {
namespace {

TEST(Matching, FirstOccurrenceIsOneBasedExactAndZeroWhenAbsent) {
  struct Case {
    const char* text;
    const char* query;
    size_t p;
  };
  const Case cases[] = {
      {"FARNESK", "NES", 4},
      {"FARNESK", "FAR", 1},
      {"FARNESK", "ESK", 5},
      {"FARNESK", "FARNESK", 1},
      {"FARNESK", "FARNESKS", 0},
      {"FARNESK", "nes", 0},
      {"ABAB", "AB", 1},
      {"AAAB", "AAB", 2},
      {"0800", "08", 1},
      {"2081", "08", 2},
      {"", "A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstOccurrence(c.text, c.query), c.p) << c.text;
}

TEST(Matching, TheWordAtATimeSearchAgreesWithThePlainOneWhateverFollowsTheText) {
  // Texts over a small alphabet give many partial matches; the bytes after the text are left
  // from earlier, longer texts, as in a reused place record, and must never match.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  char buffer[40];
  for (int round = 0; round < 20000; ++round) {
    for (char& c : buffer) c = "ABA"[next() % 3];
    size_t length = next() % 41;
    std::string query;
    size_t queryLength = 1 + next() % 6;
    for (size_t i = 0; i < queryLength; ++i) query += "AB"[next() % 2];
    std::string_view text(buffer, length);
    ASSERT_EQ(BufferSearch(query).FirstOccurrence(buffer, length), FirstOccurrence(text, query))
        << text << " / " << query;
  }
}

// Every position of a match in names of the lengths around the 16 positions that one step of
// the search tests at once: a match that starts at offset 14 to 18, or ends at the name's last
// character, must be found wherever the quick test for a short name gives way to the loop.
TEST(Matching, TheSearchFindsAMatchAtEveryPositionOfNamesAroundItsStepSizes) {
  const std::string letters = "ABCDEFGHIJKL";
  for (size_t length = 1; length <= MaxNameLength; ++length) {
    for (size_t queryLength = 1; queryLength <= 9 && queryLength <= length; ++queryLength) {
      const std::string query = letters.substr(0, queryLength);
      for (size_t start = 0; start + queryLength <= length; ++start) {
        PlaceName name;
        std::memset(name.chars, 'A', sizeof name.chars);  // what a longer name left behind
        std::memset(name.chars, 'Z', length);
        std::memcpy(name.chars + start, query.data(), queryLength);
        name.length = uint8_t(length);
        ASSERT_EQ(BufferSearch(query).FirstOccurrence(name.chars, name.length), start + 1)
            << query << " at " << start << " in " << name.view();
      }
      PlaceName none;
      std::memset(none.chars, 'Z', length);
      none.length = uint8_t(length);
      ASSERT_EQ(BufferSearch(query).FirstOccurrence(none.chars, none.length), 0u) << length;
    }
  }
}

}  // namespace
}  // namespace norv
