#include "driver/query.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
       "\xc5\xb8\xc4\x81\xc4\xba\xc5\xbe\xc3\xb7"},        // ÿāĺž÷: Ÿāĺž÷
      {{"\xce\xb1\xd0\xb6"}, "\xce\xb1\xd0\xb6"},          // αж: letters of no name, as they are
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

// The cut at 255 bytes never leaves the first bytes of a character: a character it would split
// goes whole; one that ends at the cut, and bytes that were never a character, stay.
TEST(Words, TheCutKeepsWholeCharacters) {
  auto times = [](std::string text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  struct Case {
    std::string arg;
    std::string query;
  };
  const Case cases[] = {
      {times("\xc3\xa9", 200), times("\xc3\x89", 127)},              // 254 bytes: É
      {"a" + times("\xc3\xa9", 200), "A" + times("\xc3\x89", 127)},  // 255 bytes
      {times("\xe2\x82\xac", 100), times("\xe2\x82\xac", 85)},       // 255 bytes
      {"a" + times("\xe2\x82\xac", 100), "A" + times("\xe2\x82\xac", 84)},
      {"ab" + times("\xf0\x9f\x98\x80", 70), "AB" + times("\xf0\x9f\x98\x80", 63)},
      {std::string(255, 'x') + "\x80", std::string(255, 'X')},
      {std::string(254, 'x') + "\x80\x80", std::string(254, 'X') + "\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QueryOf({c.arg.c_str()}).view(), c.query) << c.arg.size();
  }
  // A word after the cut one: the cut falls inside the second word's character.
  const std::string first(252, 'a');
  const std::string second = "\xe2\x82\xac";
  EXPECT_EQ(QueryOf({first.c_str(), second.c_str()}).view(), std::string(252, 'A'));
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

}  // namespace
}  // namespace norv
