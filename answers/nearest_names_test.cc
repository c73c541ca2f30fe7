#include "answers/nearest_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace norv {
namespace {

// The fewest edits from `query` to any piece of `name`, by the plain table.
int PlainDistance(const std::string& query, const std::string& name) {
  std::vector<int> row(name.size() + 1, 0), next(name.size() + 1);
  for (size_t i = 1; i <= query.size(); ++i) {
    next[0] = int(i);
    for (size_t j = 1; j <= name.size(); ++j)
      next[j] = std::min(
          {row[j - 1] + (query[i - 1] == name[j - 1] ? 0 : 1), row[j] + 1, next[j - 1] + 1});
    row.swap(next);
  }
  return *std::min_element(row.begin(), row.end());
}

TEST(NearestNames, AllowNoEditBelowFiveLettersOneToSevenAndTwoFromEight) {
  const std::pair<size_t, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 2}, {40, 2}};
  for (const auto& [letters, edits] : cases) EXPECT_EQ(AllowedEdits(letters), edits) << letters;
  EXPECT_FALSE(NearestSearch("ISAA").Applies());
  EXPECT_TRUE(NearestSearch("BRISB").Applies());
  EXPECT_FALSE(NearestSearch("12 SMITH").Applies()) << "letters only";
  EXPECT_FALSE(NearestSearch(std::string(64, 'A')).Applies());
}

struct NearCase {
  std::string query, name;
  int distance;  // MostEdits() + 1: not near
  std::string piece;
};

TEST(NearestNames, FindTheNamesThatHoldTheQueryWithTheFewestEdits) {
  const NearCase cases[] = {
      {"PARRAMATA", "PARRAMATTA", 1, "PARRAMATTA"},  // a letter left out
      {"PARRAMATA", "NORTHPARRAMATTA", 1, "PARRAMATTA"},
      {"PARRAMATA", "PARRAMATTAPARK", 1, "PARRAMATTA"},
      {"WOLLONGOG", "WOLLONGONG", 1, "WOLLONGONG"},
      {"BRISBAIN", "BRISBANE", 1, "BRISBAN"},  // a letter too many
      {"BRISBAIN", "BRIMBIN", 2, "BRIMBIN"},
      {"RICHMUND", "RICHMOND", 1, "RICHMOND"},  // a letter changed
      {"MELBORNE", "MELBOURNE", 1, "MELBOURNE"},
      {"KATOMBA", "KATOOMBA", 1, "KATOOMBA"},
      {"TOOWOMBA", "TOOWOOMBA", 1, "TOOWOOMBA"},
      {"MALENY", "NORTHMALENY", 0, "MALENY"},  // held exactly
      {"MALENY", "MALANY", 1, "MALANY"},
      {"MALENY", "MELANY", 2, ""},  // 6 letters: 1 edit at most
      {"ZZQXJ", "ZZQXA", 1, "ZZQXA"},
      {"ZZQXJ", "MALENY", 2, ""},
      {"QQQQQQQQ", "QUEANBEYAN", 3, ""},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.query + " in " + c.name);
    NearestSearch search(c.query);
    ASSERT_TRUE(search.Applies());
    EXPECT_EQ(search.Distance(c.name), c.distance);
    if (c.distance <= search.MostEdits()) {
      NameSpan span = search.Span(c.name, c.distance);
      EXPECT_EQ(c.name.substr(span.begin, span.end - span.begin), c.piece);
    }
  }
}

// With the name's word starts, only a piece that begins a word counts: a query is not near a
// piece that runs across a blank left out of the name.
TEST(NearestNames, CountOnlyPiecesThatBeginAWordWhereTheStartsAreGiven) {
  struct StartCase {
    std::string query, name, starts;  // '^' under each letter that begins a word
    int distance;
    std::string piece;
  };
  const StartCase cases[] = {
      {"CANBERA", "AMERICANBEACH", "^       ^    ", 2, ""},
      {"CANBERA", "CANBERRA", "^       ", 1, "CANBERRA"},
      {"CANBERA", "UNIVERSITYOFCANBERRA", "^         ^ ^       ", 1, "CANBERRA"},
      {"PARRAMATA", "NORTHPARRAMATTA", "^    ^         ", 1, "PARRAMATTA"},
      {"BARRAMATTA", "PARRAMATTA", "^         ", 1, "PARRAMATTA"},
      {"ARRAMATTA", "PARRAMATTA", "^         ", 1, "PARRAMATTA"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.query + " in " + c.name);
    bool starts[64] = {};
    for (size_t i = 0; i < c.starts.size(); ++i) starts[i] = c.starts[i] == '^';
    NearestSearch search(c.query);
    EXPECT_EQ(search.Distance(c.name, starts), c.distance);
    if (c.distance <= search.MostEdits()) {
      NameSpan span = search.Span(c.name, c.distance, starts);
      EXPECT_EQ(c.name.substr(span.begin, span.end - span.begin), c.piece);
    }
  }
}

// The bit-parallel search and its quick rule-out against the plain table, over names that are
// near the query and names that are not.
TEST(NearestNames, AgreeWithThePlainTableOfEdits) {
  std::mt19937 random(7);
  auto letters = [&](size_t n, const char* alphabet, size_t size) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += alphabet[random() % size];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string query = letters(5 + random() % 8, "ABCDE", 5);
    std::string name = letters(random() % 20, "ABCDEF", 6);
    if (round % 2 == 0) {  // a few edits of the query, somewhere in the name
      std::string near = query;
      for (int e = int(random() % 3); e > 0; --e) {
        size_t at = random() % near.size();
        switch (random() % 3) {
          case 0:
            near[at] = "ABCDEF"[random() % 6];
            break;
          case 1:
            near.erase(at, 1);
            break;
          default:
            near.insert(at, 1, "ABCDEF"[random() % 6]);
        }
      }
      name.insert(random() % (name.size() + 1), near);
    }
    NearestSearch search(query);
    const int plain = PlainDistance(query, name);
    const int expected = std::min(plain, search.MostEdits() + 1);
    ASSERT_EQ(search.Distance(name), expected) << query << " in " << name;
    if (expected <= search.MostEdits()) {
      uint32_t letters = 0;
      for (char c : name) letters |= uint32_t(1) << (c - 'A');
      ASSERT_TRUE(search.MayBeNearLetters(letters)) << query << " in " << name;
      NameSpan span = search.Span(name, expected);
      ASSERT_EQ(PlainDistance(query, name.substr(span.begin, span.end - span.begin)), expected)
          << query << " in " << name;
    }
  }
}

}  // namespace
}  // namespace norv
