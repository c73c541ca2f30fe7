/*
 * Runs BrokenPlaceRule over a table of places at and just past each limit. Each row becomes its
 * own test, which expects either no message or one containing the row's words.
 */
#include "tools/packer/place_rules.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace norv::packer {
namespace {

struct RuleCase {
  const char* what;
  Place place;
  const char* broken;  // a part of the rule's words, or empty when the place is fine
};

// The UTF-8 name is split after \x99 because the C of CONNOR is a hex digit and would otherwise be
// read into the escape.
const RuleCase RuleCases[] = {
    {"a plain place", {4552, 4, "MALENY"}, ""},
    {"the smallest postcode and state", {0, 1, "A"}, ""},
    {"the largest postcode and state, 40 characters", {9999, 8, std::string(40, 'W')}, ""},
    {"punctuation", {2000, 1, "O'CONNOR (EAST) - 2"}, ""},
    {"no name", {2000, 1, ""}, "needs a name"},
    {"41 characters", {2000, 1, std::string(41, 'W')}, "at most 40 characters"},
    {"lower case", {2000, 1, "Maleny"}, "no lower-case letters"},
    {"a tab", {2000, 1, "TAB\tHERE"}, "printable ASCII"},
    {"a DEL", {2000, 1, "DEL\x7f"}, "printable ASCII"},
    {"a right single quotation mark in UTF-8",
     {2000, 1,
      "O\xe2\x80\x99"
      "CONNOR"},
     "printable ASCII"},
    {"state 0", {2000, 0, "NOWHERE"}, "state numbers are 1 to 8"},
    {"state 9", {2000, 9, "NOWHERE"}, "state numbers are 1 to 8"},
    {"five digits", {10000, 1, "NOWHERE"}, "at most four digits"},
};

// gtest finds this by argument-dependent lookup and prints the description for a row.
void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.what;
}

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, NamesTheRuleThatAPlaceBreaks) {
  const RuleCase& c = GetParam();
  std::string broken = BrokenPlaceRule(c.place);
  // An empty string is found in every string, so a fine place needs the exact comparison; find
  // would pass whatever came back.
  if (*c.broken == '\0') {
    EXPECT_EQ(broken, "");
  } else {
    EXPECT_NE(broken.find(c.broken), std::string::npos) << broken;
  }
}

// The descriptions hold spaces, which gtest refuses in test names, and must stay distinct.
INSTANTIATE_TEST_SUITE_P(Cases, RuleTest, ::testing::ValuesIn(RuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           return testing::CaseName(info.param.what);
                         });

}  // namespace
}  // namespace norv::packer
