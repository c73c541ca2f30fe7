/*
 * Runs PlainQuery over pairs of a query and the plain form wanted of it and compares the whole
 * result, so a stray blank or comma fails too. The pairs stand in three tables, for pasted text,
 * postcodes, and states with the country, and one parameterized test serves them all. Each table
 * also holds queries that must come back unchanged, such as MT VICTORIA or 45 52, which catch a
 * rule that reaches too far.
 */
#include "answers/plain_query.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace norv {
namespace {

struct PlainCase {
  // Bytes outside ASCII are hex escapes, which take in every hex digit that follows, so a literal
  // is split where the next letter is A to F: "\x99" "CONNOR", but "\xa0QLD" in one piece.
  const char* query;  // as a Query is: upper case, words joined by single blanks
  // Empty where nothing of a place is left, as for !!! or (07); a comma at the end stays, as in
  // "4552,".
  const char* plain;
};

// gtest finds this by the argument's type and shows the query in a failure instead of the struct's
// bytes.
void PrintTo(const PlainCase& c, std::ostream* out) {
  *out << c.query;
}

// gtest allows only letters, digits and underscores in these names and no name twice in a table,
// so a query must not be listed twice in one.
std::string NameOf(const ::testing::TestParamInfo<PlainCase>& info) {
  return testing::BytesName(info.param.query);
}

class Plain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(Plain, IsWhatTheReadingsRead) {
  // The view is of a temporary that ends with this comparison. Against a const char* it compares
  // the text, not the pointers.
  EXPECT_EQ(PlainQuery(GetParam().query).view(), GetParam().plain);
}

// Pasted text: Unicode blanks, dashes, quotes and symbols.
INSTANTIATE_TEST_SUITE_P(
    PastedText, Plain,
    ::testing::Values(PlainCase{"MALENY \xe2\x98\x80", "MALENY"},                // ☀
                      PlainCase{"\xe2\x80\x9cMALENY\xe2\x80\x9d", "MALENY"},     // “ ”
                      PlainCase{"\"BONDI BEACH\"", "BONDI BEACH"},               //
                      PlainCase{"\xc2\xabTOOWOOMBA\xc2\xbb", "TOOWOOMBA"},       // « »
                      PlainCase{"BYRON BAY \xf0\x9f\x8c\x8a", "BYRON BAY"},      // an emoji
                      PlainCase{"MALENY\xc2\xa0QLD", "MALENY QLD"},              // no-break space
                      PlainCase{"MALENY\xe3\x80\x80QLD", "MALENY QLD"},          // ideographic
                      PlainCase{"PORT\xe2\x80\x91MACQUARIE", "PORT-MACQUARIE"},  // ‑
                      PlainCase{"GLENELG \xe2\x80\x93 ADELAIDE", "GLENELG, ADELAIDE"},
                      PlainCase{"M\xc3\x89RIMBULA", "M\xc3\x89RIMBULA"},  // É stays
                      PlainCase{"O\xe2\x80\x99"
                                "CONNOR",
                                "O\xe2\x80\x99"
                                "CONNOR"},  // ’ stays
                      PlainCase{"ERNABELLA (PUKATJA)", "ERNABELLA (PUKATJA)"}, PlainCase{"!!!", ""},
                      PlainCase{"\xe2\x98\x80", ""},
                      PlainCase{"A\xff"
                                "B",
                                "A\xff"
                                "B"}),  // no UTF-8: kept, matches nothing
    NameOf);

// Postcodes as people write them.
INSTANTIATE_TEST_SUITE_P(
    Postcodes, Plain,
    ::testing::Values(
        PlainCase{"4552.", "4552"}, PlainCase{"(4552)", "4552"}, PlainCase{"#4552", "4552"},
        PlainCase{"(07) 4552", "4552"}, PlainCase{"(02) 2000", "2000"},
        PlainCase{"(01) 4552", "01 4552"}, PlainCase{"(07)", ""}, PlainCase{"4552,", "4552,"},
        PlainCase{"-4552", "4552"}, PlainCase{"--2000", "2000"}, PlainCase{"QLD4552", "QLD 4552"},
        PlainCase{"FITZROY VIC3065", "FITZROY VIC 3065"}, PlainCase{"PC 4552", "4552"},
        PlainCase{"P/C 7000", "7000"}, PlainCase{"POSTCODE: 6000", "6000"},
        PlainCase{"POSTCODE OF MALENY", "MALENY"}, PlainCase{"POSTCODE FOR 2600", "2600"},
        PlainCase{"45O2", "4502"}, PlainCase{"4O00", "4000"}, PlainCase{"O800", "O800"},
        PlainCase{"45 52", "45 52"}, PlainCase{"12 345", "12 345"}, PlainCase{"45, 52", "45, 52"}),
    NameOf);

// States written out, dotted, bracketed; the country at the end.
INSTANTIATE_TEST_SUITE_P(
    States, Plain,
    ::testing::Values(
        PlainCase{"MALENY QUEENSLAND", "MALENY QLD"},
        PlainCase{"DUBBO NEW SOUTH WALES", "DUBBO NSW"},
        PlainCase{"CARLTON VICTORIA 3053", "CARLTON VIC 3053"}, PlainCase{"NEW SOUTH WALES", "NSW"},
        PlainCase{"MANLY N.S.W.", "MANLY NSW"}, PlainCase{"MANLY, QLD.", "MANLY, QLD"},
        PlainCase{"FITZROY (VIC)", "FITZROY VIC"}, PlainCase{"BALLARAT (VIC.)", "BALLARAT VIC"},
        PlainCase{"GLENELG S.A. 5045", "GLENELG SA 5045"},
        PlainCase{"UNIVERSITY OF TASMANIA", "UNIVERSITY OF TASMANIA"},
        PlainCase{"MT VICTORIA", "MT VICTORIA"}, PlainCase{"VICTORIA PARK WA", "VICTORIA PARK WA"},
        PlainCase{"1 MAIN RD, MALENY QUEENSLAND AUSTRALIA", "1 MAIN RD, MALENY QLD"},
        PlainCase{"SYDNEY NSW 2000, AUSTRALIA", "SYDNEY NSW 2000,"},
        PlainCase{"DUBBO NSW AU", "DUBBO NSW"}, PlainCase{"AUSTRALIA", "AUSTRALIA"}),
    NameOf);

}  // namespace
}  // namespace norv
