#include "tools/packer/place_rules.h"

#include <gtest/gtest.h>

namespace norv::packer {
namespace {

struct RuleCase {
  Place place;
  const char* broken;  // a part of the rule's words, or empty when the place is fine
};

const RuleCase RuleCases[] = {
    {{4552, 4, "MALENY"}, ""},
    {{0, 1, "A"}, ""},
    {{9999, 8, std::string(40, 'W')}, ""},
    {{2000, 1, "O'CONNOR (EAST) - 2"}, ""},
    {{2000, 1, ""}, "needs a name"},
    {{2000, 1, std::string(41, 'W')}, "at most 40 characters"},
    {{2000, 1, "Maleny"}, "no lower-case letters"},
    {{2000, 1, "TAB\tHERE"}, "printable ASCII"},
    {{2000, 1, "DEL\x7f"}, "printable ASCII"},
    {{2000, 1,
      "O\xe2\x80\x99"
      "CONNOR"},
     "printable ASCII"},
    {{2000, 0, "NOWHERE"}, "state numbers are 1 to 8"},
    {{2000, 9, "NOWHERE"}, "state numbers are 1 to 8"},
    {{10000, 1, "NOWHERE"}, "at most four digits"},
};

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, NamesTheRuleThatAPlaceBreaks) {
  const RuleCase& c = GetParam();
  std::string broken = BrokenPlaceRule(c.place);
  if (*c.broken == '\0') {
    EXPECT_EQ(broken, "");
  } else {
    EXPECT_NE(broken.find(c.broken), std::string::npos) << broken;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleTest, ::testing::ValuesIn(RuleCases));

}  // namespace
}  // namespace norv::packer
