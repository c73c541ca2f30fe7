#include "answers/nearest_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "placestore/record_masks.h"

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

// Names near the query, which the quick tests must let through, and names that hold none of its
// pieces, which they rule out.
TEST(NearestNames, LetThroughEveryNearNameAndRuleOutNamesWithoutAPiece) {
  const std::pair<std::string, std::string> near[] = {
      {"PARRAMATA", "PARRAMATTA"}, {"PARRAMATA", "NORTHPARRAMATTA"},
      {"WOLLONGOG", "WOLLONGONG"}, {"BRISBAIN", "BRISBANE"},
      {"BRISBAIN", "BRIMBIN"},     {"RICHMUND", "RICHMOND"},
      {"MELBORNE", "MELBOURNE"},   {"TOOWOMBA", "TOOWOOMBA"},
      {"MALENY", "NORTHMALENY"},   {"MALENY", "MALANY"},
      {"ZZQXJ", "ZZQXA"}};
  for (const auto& [query, name] : near) {
    SCOPED_TRACE(query + " in " + name);
    NearestSearch search(query);
    ASSERT_TRUE(search.Applies());
    EXPECT_TRUE(search.MayBeNear(name));
  }
  EXPECT_FALSE(NearestSearch("ZZQXJ").MayBeNear("MALENY"));
  EXPECT_FALSE(NearestSearch("QQQQQQQQ").MayBeNear("QUEANBEYAN"));
  EXPECT_FALSE(NearestSearch("PARRAMATA").MayBeNear("PERTH"));
}

// The quick tests against the plain table of edits: no name within MostEdits() edits of the
// query, somewhere in it, is ruled out, by its letters or by the pieces.
TEST(NearestNames, NeverRuleOutANameThatThePlainTableFindsNear) {
  std::mt19937 random(7);
  auto letters = [&](size_t n, const char* alphabet, size_t size) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += alphabet[random() % size];
    return text;
  };
  int near = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string query = letters(5 + random() % 8, "ABCDE", 5);
    std::string name = letters(random() % 20, "ABCDEF", 6);
    if (round % 2 == 0) {  // a few edits of the query, somewhere in the name
      std::string edited = query;
      for (int e = int(random() % 3); e > 0; --e) {
        size_t at = random() % edited.size();
        switch (random() % 3) {
          case 0:
            edited[at] = "ABCDEF"[random() % 6];
            break;
          case 1:
            edited.erase(at, 1);
            break;
          default:
            edited.insert(at, 1, "ABCDEF"[random() % 6]);
        }
      }
      name.insert(random() % (name.size() + 1), edited);
    }
    NearestSearch search(query);
    if (PlainDistance(query, name) > search.MostEdits()) continue;
    ++near;
    const uint32_t held = LettersOf(name);
    ASSERT_TRUE(search.MayBeNearLetters(held)) << query << " in " << name;
    ASSERT_TRUE(search.MayBeNear(name)) << query << " in " << name;
  }
  EXPECT_GT(near, 5000);
}

}  // namespace
}  // namespace norv
