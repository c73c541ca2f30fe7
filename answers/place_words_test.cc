#include "answers/place_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norv {
namespace {

struct WordsCase {
  std::string query;  // as a Query is: upper case, single blanks
  uint8_t state;
  int postcode;  // -1: none
  std::vector<std::string> runs;
};

TEST(PlaceWords, TakeAStateAndAPostcodeAtEitherEndAndLeaveTheNameInRuns) {
  const WordsCase cases[] = {
      // No place words: the whole query is the one run.
      {"RICHMOND", 0, -1, {"RICHMOND"}},
      {"MT ISA", 0, -1, {"MT ISA"}},
      {"WAVERLEY GLEN", 0, -1, {"WAVERLEY GLEN"}},
      // Or an address's place, after its last comma or street, as shorter runs.
      {"12 SMITH ST, FITZROY", 0, -1, {"12 SMITH ST, FITZROY", "FITZROY"}},
      {"5 GEORGE ST MALENY", 0, -1, {"5 GEORGE ST MALENY", "MALENY"}},
      {"7 BRUNSWICK ST FORTITUDE VALLEY",
       0,
       -1,
       {"7 BRUNSWICK ST FORTITUDE VALLEY", "FORTITUDE VALLEY", "VALLEY"}},
      {"GLENELG, ADELAIDE", 0, -1, {"GLENELG, ADELAIDE", "ADELAIDE"}},
      {"3182 ST KILDA", 0, 3182, {"ST KILDA", "KILDA"}},
      // Two places joined by a dash: the one after it is the shortest run.
      {"SYDNEY-PARRAMATTA", 0, -1, {"SYDNEY-PARRAMATTA", "PARRAMATTA"}},
      {"MALENY-MONTVILLE QLD", 4, -1, {"MALENY-MONTVILLE", "MONTVILLE"}},
      {"MALENY-MONTVILLE 4552", 0, 4552, {"MALENY-MONTVILLE", "MONTVILLE"}},
      {"NORTH MALENY-MONTVILLE", 0, -1, {"NORTH MALENY-MONTVILLE", "MONTVILLE"}},
      {"RUN-O-WATERS", 0, -1, {"RUN-O-WATERS", "WATERS"}},
      {"MIL-LEL", 0, -1, {"MIL-LEL", "LEL"}},
      {"KIPPA-R", 0, -1, {"KIPPA-R"}},
      {"A-4552", 0, -1, {"A-4552"}},
      {"-MALENY", 0, -1, {"-MALENY"}},
      // A state, a postcode, or both, in either order, with or without commas.
      {"RICHMOND VIC", 2, -1, {"RICHMOND"}},
      {"RICHMOND, VIC", 2, -1, {"RICHMOND"}},
      {"RICHMOND,VIC", 2, -1, {"RICHMOND"}},
      {"RICHMOND VIC 3121", 2, 3121, {"RICHMOND"}},
      {"RICHMOND 3121 VIC", 2, 3121, {"RICHMOND"}},
      {"RICHMOND, VIC, 3121", 2, 3121, {"RICHMOND"}},
      {"VIC RICHMOND", 2, -1, {"RICHMOND"}},
      {"3121 RICHMOND VIC", 2, 3121, {"RICHMOND"}},
      {"MT ISA QLD", 4, -1, {"MT ISA", "ISA"}},
      {"DARWIN NT 800", 6, 800, {"DARWIN"}},
      {"MALENY NSW", 1, -1, {"MALENY"}},
      // Only place words: no name.
      {"4552 QLD", 4, 4552, {}},
      {"QLD 4552", 4, 4552, {}},
      {"NSW", 1, -1, {}},
      // An address: the part before the state and postcode, or every run of last words.
      {"12 SMITH ST, FITZROY VIC 3065", 2, 3065, {"FITZROY"}},
      {"UNIT 4, 12 SMITH ST, FITZROY NORTH VIC", 2, -1, {"FITZROY NORTH", "NORTH"}},
      {"12 SMITH ST FITZROY VIC",
       2,
       -1,
       {"12 SMITH ST FITZROY", "SMITH ST FITZROY", "ST FITZROY", "FITZROY"}},
      // Shorter runs that are a street's kind or a number are left out.
      {"12 MAIN RD VIC", 2, -1, {"12 MAIN RD", "MAIN RD"}},
      {"MAIN ST 12 VIC", 2, -1, {"MAIN ST 12"}},
      // One state and one postcode at most; the rest stays in the name.
      {"VIC NSW", 1, -1, {"VIC"}},
      {"ACT 2600 2601", 8, 2601, {"2600"}},
      // A house number before its street: not a postcode.
      {"123 SMITH ST FITZROY VIC",
       2,
       -1,
       {"123 SMITH ST FITZROY", "SMITH ST FITZROY", "ST FITZROY", "FITZROY"}},
      {"3121 RICHMOND VIC", 2, 3121, {"RICHMOND"}},
      // Not a postcode: 2 or 5 digits.
      {"RICHMOND 31", 0, -1, {"RICHMOND 31"}},
      {"RICHMOND 31210", 0, -1, {"RICHMOND 31210"}},
      // Not a state: a word that holds one.
      {"RICHMOND VICTORIA", 0, -1, {"RICHMOND VICTORIA"}},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.query);
    const PlaceWords words = ReadPlaceWords(c.query);
    EXPECT_EQ(words.state, c.state);
    EXPECT_EQ(words.hasPostcode, c.postcode >= 0);
    if (c.postcode >= 0) {
      EXPECT_EQ(words.postcode, c.postcode);
    }
    std::vector<std::string> runs;
    for (size_t r = 0; r < words.runCount; ++r) runs.emplace_back(words.runs[r].view());
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(PlaceWords, AdmitOnlyThePlacesOfTheirStateAndPostcode) {
  const PlaceWords both = ReadPlaceWords("RICHMOND VIC 3121");
  EXPECT_TRUE(both.Admits(2, 3121));
  EXPECT_FALSE(both.Admits(1, 3121));
  EXPECT_FALSE(both.Admits(2, 3122));
  const PlaceWords state = ReadPlaceWords("RICHMOND VIC");
  EXPECT_TRUE(state.Admits(2, 3518));
  EXPECT_FALSE(state.Admits(7, 7025));
  const PlaceWords code = ReadPlaceWords("800 DARWIN");
  EXPECT_TRUE(code.Admits(6, 800));
  EXPECT_FALSE(code.Admits(6, 801));
}

TEST(PlaceWords, KnowTheEightStatesByTheirAbbreviations) {
  const std::pair<std::string, uint8_t> cases[] = {
      {"NSW", 1}, {"VIC", 2}, {"SA", 3},  {"QLD", 4},  {"WA", 5}, {"NT", 6},
      {"TAS", 7}, {"ACT", 8}, {" SA", 0}, {"VICT", 0}, {"", 0},   {"N", 0},
  };
  for (const auto& [word, state] : cases) EXPECT_EQ(StateNumber(word), state) << word;
}

}  // namespace
}  // namespace norv
