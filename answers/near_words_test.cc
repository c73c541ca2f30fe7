#include "answers/near_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace norv {
namespace {

struct NearCase {
  const char* query;
  const char* name;
  int distance;  // -1: not near
  int order;
  const char* piece;  // of the name's key
};

void PrintTo(const NearCase& c, std::ostream* out) {
  *out << c.query << " / " << c.name;
}

class NearWordsCase : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearWordsCase, IsNearWordByWord) {
  const NearCase& c = GetParam();
  FoldedText query, name;
  FoldSpelling(c.query, query);
  FoldName(c.name, name);
  const NearWords search(query);
  const NearWords::Near near = search.Of(name);
  if (c.distance < 0) {
    EXPECT_GT(near.distance, search.MostEdits());
    return;
  }
  EXPECT_EQ(near.distance, c.distance);
  EXPECT_EQ(near.order, c.order);
  EXPECT_EQ(std::string(name.key + near.span.begin, name.key + near.span.end), c.piece);
  // The name's word that the query's first word is near passes the index's quick test, with
  // the letters of all but its first.
  size_t end = near.span.begin + 1;
  while (end < name.length && !name.wordStart[end]) ++end;
  const std::string_view word(name.key + near.span.begin, end - near.span.begin);
  EXPECT_TRUE(search.MayBeFirstWord(word, LettersOf(word.substr(1)))) << word;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NearWordsCase,
    ::testing::Values(
        NearCase{"WAGGA WAGAA", "WAGGA WAGGA", 1, 0, "WAGGAWAGGA"},
        NearCase{"WAGGA WAGAA", "EAST WAGGA WAGGA", 1, 1, "WAGGAWAGGA"},
        NearCase{"WAGGA WAGAA", "WAGGA WAGGA BC", 1, 1, "WAGGAWAGGA"},
        NearCase{"TOWNSVILE WEST", "TOWNSVILLE WEST", 1, 0, "TOWNSVILLEWEST"},
        NearCase{"PARRAMATA", "NORTH PARRAMATTA", 1, 1, "PARRAMATTA"},
        NearCase{"WOLLONGOG", "WOLLONGONG", 1, 0, "WOLLONGONG"},
        NearCase{"TOOWOMBA CITY", "TOOWOOMBA CITY", 1, 0, "TOOWOOMBACITY"},
        NearCase{"TOOWOMBA CITY", "TOOWOOMBA", -1, 0, ""},
        NearCase{"WAGGA WAG", "WAGGA WAGGA", 0, 2, "WAGGAWAG"},  // a beginning as typed
        NearCase{"PARRAMAT", "PARRAMATTA", 0, 2, "PARRAMAT"},
        NearCase{"PARRAMTA", "PARRAMATTA", 1, 2, "PARRAMA"},
        NearCase{"BRISBAIN", "BRISBANE", 1, 2, "BRISBAN"},  // the nearest beginning
        NearCase{"BRISBAIN", "BRIMBIN", 2, 0, "BRIMBIN"},
        // A word of three or four letters takes the query's one edit beside an exact long
        // word, and none beside another edit nor alone.
        NearCase{"WAGGA WAGA", "WAGGA WAGGA", 1, 0, "WAGGAWAGGA"},
        NearCase{"BYRON BEY", "BYRON BAY", 1, 0, "BYRONBAY"},
        NearCase{"NOOZA HEDS", "NOOSA HEADS", -1, 0, ""},
        NearCase{"TOWNSVILLE WST", "TOWNSVILLE WEST", 1, 0, "TOWNSVILLEWEST"},
        NearCase{"TOWNSVILE WST", "TOWNSVILLE WEST", -1, 0, ""},
        NearCase{"BYRN BAY", "BYRON BAY", -1, 0, ""}, NearCase{"HEDS", "HEADS", -1, 0, ""},
        // An S added at the end is another name, not a slip.
        NearCase{"BLUE MOUNTAINS", "BLUE MOUNTAIN", -1, 0, ""},
        NearCase{"BUNNINGS", "BINNINGUP", -1, 0, ""},
        NearCase{"WOOLWORTHS", "WOOLNORTH", -1, 0, ""},
        NearCase{"MACDONALDS", "MCDONALDS CREEK", 1, 1, "MCDONALDS"},
        // An S typed for the last letter, or beside a letter left out, is a slip.
        NearCase{"COSGROVS", "COSGROVE", 1, 0, "COSGROVE"},
        NearCase{"CUTTLEFIS BAY", "CUTTLEFISH BAY", 1, 0, "CUTTLEFISHBAY"},
        // No edit in a word below five letters, none across a blank, none of a first letter.
        NearCase{"ADELAIDE CBD", "ADELAIDE BC", -1, 0, ""},
        NearCase{"PERTH CBD", "PERTH BC", -1, 0, ""},
        NearCase{"HUNTER VALLEY", "WINTER VALLEY", -1, 0, ""},
        NearCase{"YARRA VALLEY", "TARRA VALLEY", -1, 0, ""},
        NearCase{"SYDNEY NORTH", "SYDNEY SOUTH", -1, 0, ""},
        NearCase{"RYDE NORTH", "CLYDE NORTH", -1, 0, ""},
        NearCase{"BUNNINGS", "RUNNING STREAM", -1, 0, ""},
        NearCase{"GLENWAVERLY", "GLEN WAVERLEY", -1, 0, ""},
        NearCase{"CANBERA", "AMERICAN BEACH", -1, 0, ""},
        // The whole query no more than its length allows: two edits in all.
        NearCase{"PARRAMATA PARRAMATA", "PARRAMATTA PARRAMATTA", 2, 0, "PARRAMATTAPARRAMATTA"},
        NearCase{"PARAMATA PARRAMATA", "PARRAMATTA PARRAMATTA", -1, 0, ""}),
    [](const ::testing::TestParamInfo<NearCase>& info) {
      return testing::CaseName(std::string(info.param.query) + " in " + info.param.name);
    });

TEST(NearWords, ApplyToCapitalLettersWithAWordOfFive) {
  const std::pair<const char*, bool> cases[] = {{"MALENY", true},    {"ISAA", false},
                                                {"MT ISA", true},    {"ISA ISA", false},
                                                {"12 SMITH", false}, {"O'CONNER", true}};
  for (const auto& [query, applies] : cases) {
    FoldedText run;
    FoldSpelling(query, run);
    EXPECT_EQ(NearWords(run).Applies(), applies) << query;
  }
}

}  // namespace
}  // namespace norv
