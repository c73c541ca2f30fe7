#include "driver/query.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/buffer_search.h"
#include "placestore/place_reader.h"

namespace norv {
namespace {

Query QueryOf(std::vector<const char*> args) {
  return BuildQuery(args);
}

TEST(Words, ControlCharactersAndBlanksSeparateWordsAndNoArgumentHasMeaning) {
  struct Case {
    std::vector<const char*> args;
    std::string query;
  };
  const Case cases[] = {
      {{"maleny"}, "MALENY"},
      {{"Maleny"}, "MALENY"},
      {{"12", "34"}, "12 34"},
      {{"  north\tmaleny  "}, "NORTH MALENY"},
      {{"", " ",
        "a\x01\x1f"
        "b"},
       "A B"},
      {{"--help"}, "--HELP"},
      {{"\"quoted words\""}, "\"QUOTED WORDS\""},
      {{"caf\xc3\xa9"}, "CAF\xc3\x89"},  // é: É
      {{"\xc3\xbf\xc4\x81\xc4\xba\xc5\xbe\xc3\xb7"},
       "\xc5\xb8\xc4\x80\xc4\xb9\xc5\xbd\xc3\xb7"},  // ÿāĺž÷: ŸĀĹŽ÷
      {{"\xce\xb1\xcf\x82\xd0\xb6\xd1\x91"}, "\xce\x91\xcf\x82\xd0\x96\xd0\x81"},  // αςжё: ΑςЖЁ
      {{"\xc4\xb1\xc3\x89\xc3"}, "\xc4\xb1\xc3\x89\xc3"},  // ı, É and a cut sequence stay
      {{"a\x7f"
        "b"},
       "A\x7f"
       "B"},  // DEL is above 32: part of the word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QueryOf(c.args).view(), c.query) << c.query;
  }
  EXPECT_FALSE(HasWords(std::vector<const char*>{}));
  EXPECT_FALSE(HasWords(std::vector<const char*>{"", " \t\n\r"}));
  EXPECT_TRUE(HasWords(std::vector<const char*>{" x "}));
}

TEST(Words, JoinedWordsAreCutTo255CharactersLessAFinalBlank) {
  std::string word254(254, 'a');
  Query q = QueryOf({word254.c_str(), "bcd"});
  // 254 letters and the blank make 255: the blank that ends them goes.
  EXPECT_EQ(q.view(), std::string(254, 'A'));

  std::string word253(253, 'x');
  q = QueryOf({word253.c_str(), "yz"});
  EXPECT_EQ(q.view(), std::string(253, 'X') + " Y");

  std::string word300(300, 'q');
  EXPECT_EQ(QueryOf({word300.c_str()}).view(), std::string(255, 'Q'));
}

TEST(SearchMode, WholeNumbersChooseCodeSearchAndTheRangeIsExact) {
  struct Case {
    const char* query;
    SearchMode mode;
  };
  using enum SearchMode;
  const Case cases[] = {
      {"4552", CodeSearch},
      {"08", CodeSearch},
      {"-5", CodeSearch},
      {"+45", CodeSearch},
      {"$10", CodeSearch},
      {"-$1F", CodeSearch},
      {"2147483647", CodeSearch},
      {"2147483648", NameSearch},
      {"-2147483648", CodeSearch},
      {"-2147483649", NameSearch},
      {"+2147483648", NameSearch},
      {"0000000000002147483647", CodeSearch},
      {"$FFFFFFFF", CodeSearch},
      {"$ffffffff", CodeSearch},
      {"$100000000", NameSearch},
      {"$00000000FFFFFFFF", CodeSearch},
      {"45A", NameSearch},
      {"12 34", NameSearch},
      {"+", NameSearch},
      {"-", NameSearch},
      {"$", NameSearch},
      {"+$", NameSearch},
      {"--5", NameSearch},
      {"+-5", NameSearch},
      {"$G", NameSearch},
      {"99999999999999999999999", NameSearch},
      {"*", ExportAll},
      {"**", NameSearch},
      {"* X", NameSearch},
      {"MALENY", NameSearch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSearchMode(c.query), c.mode) << c.query;
  }
  // Blanks before the number are skipped; the query never has them, but the test allows them.
  EXPECT_TRUE(IsWholeNumber("  42"));
  EXPECT_FALSE(IsWholeNumber(""));
  EXPECT_FALSE(IsWholeNumber("   "));
  EXPECT_FALSE(IsWholeNumber("42 "));
  EXPECT_FALSE(IsWholeNumber("- 5"));
}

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

}  // namespace
}  // namespace norv

namespace norv {
namespace {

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
