/*
 * Checks the CSV parser and the text that describes a place. Each CSV case gives the input
 * together with either the places it must produce or a part of the expected message, and a single
 * parameterised test runs them all. The description has a separate test with fixed examples.
 */
#include "tools/packer/place_list.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace norv::packer {
namespace {

struct CsvCase {
  const char* what;
  const char* csv;
  // Compared only when no error is expected, and left empty in the cases that fail.
  std::vector<Place> places;
  const char* error;  // a part of the message, or empty for none
};

// State numbers follow the order NSW, VIC, SA, QLD, WA, NT, TAS, ACT, from 1 to 8. The last row of
// that case has no line end, which must not lose it. In the quoted case the three quotes at the
// end are one pair, giving a quote in the name, and the one that closes the field.
const CsvCase CsvCases[] = {
    {"plain rows",
     "postcode,state,name\n4552,QLD,MALENY\n0800,NT,DARWIN\n",
     {{4552, 4, "MALENY"}, {800, 6, "DARWIN"}},
     ""},
    {"every state",
     "postcode,state,name\n1,NSW,A\n2,VIC,A\n3,SA,A\n4,QLD,A\n5,WA,A\n6,NT,A\n7,TAS,A\n8,ACT,A",
     {{1, 1, "A"},
      {2, 2, "A"},
      {3, 3, "A"},
      {4, 4, "A"},
      {5, 5, "A"},
      {6, 6, "A"},
      {7, 7, "A"},
      {8, 8, "A"}},
     ""},
    {"quoted fields",
     "postcode,state,name\n\"2000\",NSW,\"SYDNEY, \"\"THE CITY\"\"\"\n",
     {{2000, 1, "SYDNEY, \"THE CITY\""}},
     ""},
    {"CRLF line ends and a blank line",
     "postcode,state,name\r\n\r\n4552,QLD,MALENY\r\n",
     {{4552, 4, "MALENY"}},
     ""},
    {"no header", "4552,QLD,MALENY\n", {}, "line 1: the first line must be"},
    {"empty text", "", {}, "line 1"},
    {"a field missing", "postcode,state,name\n4552,QLD\n", {}, "line 2: expected 3 fields"},
    {"a field too many", "postcode,state,name\n1,QLD,A\n4552,QLD,MALENY,X\n", {}, "line 3"},
    {"a postcode of five digits",
     "postcode,state,name\n45520,QLD,MALENY\n",
     {},
     "line 2: the postcode"},
    {"a postcode with a letter",
     "postcode,state,name\n45a2,QLD,MALENY\n",
     {},
     "the postcode \"45a2\""},
    {"an empty postcode", "postcode,state,name\n,QLD,MALENY\n", {}, "the postcode"},
    {"an unknown state", "postcode,state,name\n4552,QUE,MALENY\n", {}, "unknown state \"QUE\""},
    {"a state in lower case", "postcode,state,name\n4552,qld,MALENY\n", {}, "unknown state"},
    {"an unclosed quote", "postcode,state,name\n4552,QLD,\"MALENY\n", {}, "not closed"},
    {"text after a closing quote", "postcode,state,name\n4552,QLD,\"MALE\"NY\n", {}, "not closed"},
};

// Shows the description when GoogleTest prints a parameter.
void PrintTo(const CsvCase& c, std::ostream* out) {
  *out << c.what;
}

class CsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTest, ReadsThePlacesOrNamesTheLineThatCannotBeRead) {
  const CsvCase& c = GetParam();
  std::vector<Place> places;
  std::string error = ParsePlaceCsv(c.csv, places);
  // An empty expected message marks a case that must succeed. It cannot go through the search
  // below, since an empty string is found in any text.
  if (*c.error == '\0') {
    EXPECT_EQ(error, "");
    EXPECT_EQ(places, c.places);
  } else {
    // Only the message is compared: in "a field too many" the good row before the faulty one has
    // already been added to the list.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvTest, ::testing::ValuesIn(CsvCases),
                         [](const ::testing::TestParamInfo<CsvCase>& info) {
                           // Test names cannot contain the spaces of the descriptions.
                           return testing::CaseName(info.param.what);
                         });

TEST(DescribePlaceTest, WritesNameStateAndFourDigitPostcode) {
  EXPECT_EQ(DescribePlace({4552, 4, "MALENY"}), "MALENY QLD 4552");
  EXPECT_EQ(DescribePlace({800, 6, "DARWIN"}), "DARWIN NT 0800");
  // Values outside the rules are still described: the unknown state appears as its number and the
  // five digits are kept whole.
  EXPECT_EQ(DescribePlace({12345, 12, "NOWHERE"}), "NOWHERE state 12 12345");
}

}  // namespace
}  // namespace norv::packer
