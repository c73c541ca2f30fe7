#include "answers/query_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/case_name.h"

namespace norv {
namespace {

struct BeginsCase {
  const char* query;  // as a Query is: upper case, words joined by single blanks
  const char* name;
  bool begins;
  const char* after = "";  // what the name's buffer holds after it, left from a longer name
};

void PrintTo(const BeginsCase& c, std::ostream* out) {
  *out << c.query << " / " << c.name;
}

std::string NameOf(const ::testing::TestParamInfo<BeginsCase>& info) {
  return testing::BytesName(std::string(info.param.query) + " in " + info.param.name);
}

class BeginsAWord : public ::testing::TestWithParam<BeginsCase> {};

// The pass leaves every name that this says no to before any reading sees it: a word start
// missed loses answers, and one seen where there is none costs only time.
TEST_P(BeginsAWord, AsTheFoldsReadWords) {
  const BeginsCase& c = GetParam();
  const QueryReading reading(c.query, QueryKind::Name);
  PlaceName name;
  const std::string chars = std::string(c.name) + c.after;
  std::memcpy(name.chars, chars.data(), chars.size());
  name.length = uint8_t(std::strlen(c.name));
  EXPECT_EQ(reading.BeginsAWord(name), c.begins);
}

INSTANTIATE_TEST_SUITE_P(
    Words, BeginsAWord,
    ::testing::Values(
        BeginsCase{"MALENY", "NORTH MALENY", true}, BeginsCase{"MALENY", "MALENY", true},
        BeginsCase{"MALENY", "ARMSTRONG CREEK", false},
        BeginsCase{"DALY", "DOUGLAS-DALY", true},  // after a hyphen
        BeginsCase{"MARYS", "ST. MARYS", true},    // a full stop ends no word
        BeginsCase{"CONNOR", "O'CONNOR", false}, BeginsCase{"OCONNOR", "O'CONNOR", true},
        BeginsCase{"ZEE", "NORTH 'ZEE", true},  // marks at a word's start are passed over
        BeginsCase{"ZEE", "NORTH X'ZEE", false},
        // Beyond the first 16 and 32 characters, and nothing past the name's end.
        BeginsCase{"EXTENSION", "MOUNT ISA WEST CITY EXTENSION", true},
        BeginsCase{"BEE", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA BEE", true},
        BeginsCase{"BEE", "AAAAAAAAAAAAAAAA", false, " BEE"},
        BeginsCase{"ZED", "ABC", false, " ZED"}, BeginsCase{"ZED", "", false, "ZED"},
        // Every run's first letter: 12 SMITH ST FITZROY, SMITH ST FITZROY, FITZROY.
        BeginsCase{"12 SMITH ST FITZROY VIC", "NORTH FITZROY", true},
        BeginsCase{"12 SMITH ST FITZROY VIC", "SANDY CREEK", true},
        BeginsCase{"12 SMITH ST FITZROY VIC", "ASH ISLAND", false}),
    NameOf);

}  // namespace
}  // namespace norv
