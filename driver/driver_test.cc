#include "driver/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/usage.h"
#include "placestore/compiled_places.h"
#include "report/result_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/place_fixture.h"
#include "tests/support/screen_console.h"

namespace norv {
namespace {

using testing::FixturePlace;
using testing::PlaceFixture;

const std::string Name32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDE";
const std::string Name40 = "LONGEST PLACE NAMES THAT A LIST MAY HOLD";

// A small list with the cases that matter: a name met twice by one query, names of 32 and 40
// characters, codes below 1000, two-letter states.
const std::vector<FixturePlace>& Places() {
  static const std::vector<FixturePlace> places = {
      {4552, 4, "FARNESK"},  {4552, 4, "MALENY"},       {800, 6, "DARWIN"},  {2081, 1, "BEROWRA"},
      {5000, 3, "ADELAIDE"}, {4552, 4, "NORTH MALENY"}, {6000, 5, Name32},   {7000, 7, Name40},
      {200, 8, "ANU"},       {2600, 8, "ANU"},          {3000, 2, "NESNES"},
  };
  return places;
}

// The screen's rows, each with its high-intensity runs in [ ].
std::vector<std::string> Screen(const ScreenConsole& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screen.WindowBottomRow() + 1; ++row)
    rows.push_back(screen.HighlightedText(uint8_t(row)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

struct RunResult {
  int status;
  std::vector<std::string> screen;
  uint8_t attribute;
};

RunResult RunOn(const PlaceData& places, std::vector<const char*> args, uint8_t attribute = 0x0F) {
  ScreenConsole screen;
  screen.SetTextAttribute(attribute);
  int status = RunNorv(args, screen, places);
  return {status, Screen(screen), screen.TextAttribute()};
}

TEST(Usage, NoWordsShowTheSixLinesAndNothingElse) {
  PlaceFixture fixture(Places());
  for (std::vector<const char*> args :
       {std::vector<const char*>{}, {""}, {" ", "\t"}, {"\x01\x1f"}}) {
    RunResult run = RunOn(fixture.data(), args, 0x1F);
    EXPECT_EQ(run.status, 0);
    // The attribute is left alone, so the banner comes out in high intensity here.
    std::vector<std::string> expected;
    for (std::string_view line : UsageText) expected.push_back("[" + std::string(line) + "]");
    EXPECT_EQ(run.screen, expected);
    EXPECT_EQ(run.attribute, 0x1F);
  }
}

TEST(Usage, TheExampleCommentsStartInOneColumnAndTheExportStarIsQuoted) {
  for (size_t line = 2; line < UsageText.size(); ++line) {
    EXPECT_EQ(UsageText[line].find('('), UsageText[2].find('(')) << UsageText[line];
  }
#ifndef _WIN32
  EXPECT_EQ(UsageText[5].substr(0, 17), "  or,  norv '*'  ");
#endif
}

// Only "--help" (or "-h", "-?"), "--version" or "--csv" as the sole argument is an option; the
// answer is written in the attribute found, as the usage is.
struct OptionCase {
  std::vector<const char*> args;
  std::vector<std::string> screen;
};

TEST(Options, HelpAndVersionAloneAnswerEverythingElseIsAQuery) {
  PlaceFixture fixture(Places());
  std::vector<std::string> help(UsageText.begin(), UsageText.end());
  help.insert(help.end(), CsvHelpLines.begin(), CsvHelpLines.end());
  help.insert(help.end(), HelpLines.begin(), HelpLines.end());
  const std::string dataLine = "places: " + std::string(PlaceDataSource) + ", " +
                               std::string(GroupedCount(CompiledPlaceCount).view()) + " localities";
  const OptionCase cases[] = {
      {{"--help"}, help},
      {{"--version"}, {"norv " + std::string(ProgramVersion), dataLine}},
      {{"--help", "me"}, {"", "--HELP ME not found"}},
      {{"x", "--help"}, {"", "X --HELP not found"}},
      {{"--version "}, {"", "--VERSION not found"}},
      {{"--HELP"}, {"", "--HELP not found"}},
      {{"-help"}, {"", "-HELP not found"}},
      {{"--csv", "x"}, {"", "--CSV X not found"}},
      {{"--CSV"}, {"", "--CSV not found"}},
      {{"-h"}, help},
      {{"-?"}, help},
      {{"-H"}, {"", "-H not found"}},
      {{"-h", "x"}, {"", "-H X not found"}},
#ifdef _WIN32
      {{"/?"}, help},
      {{"/?", "x"}, {"", "/? X not found"}},
#else
      {{"/?"}, {"", "/? not found"}},
#endif
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    RunResult run = RunOn(fixture.data(), c.args, DefaultAttribute);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, c.screen);
    EXPECT_EQ(run.attribute, DefaultAttribute);
  }
}

#ifdef _WIN32
// Windows has no manual pages: its help says what the page would and names the README, each
// line short enough for an 80-column console.
TEST(Options, TheWindowsHelpNamesTheReadmeAndNoManualPage) {
  std::string all;
  for (std::string_view line : HelpLines) {
    EXPECT_LT(line.size(), 80u) << line;
    all += std::string(line) + "\n";
  }
  EXPECT_EQ(all.find("norv(1)"), std::string::npos);
  EXPECT_NE(all.find("README"), std::string::npos);
  EXPECT_NE(all.find("Esc"), std::string::npos);
  EXPECT_NE(all.find("255"), std::string::npos);
}
#endif

TEST(Options, CountsAreGroupedInThrees) {
  const std::pair<unsigned, std::string_view> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {18265, "18,265"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {4294967295u, "4,294,967,295"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(GroupedCount(count).view(), text);
}

struct SearchCase {
  std::vector<const char*> args;
  std::vector<std::string> screen;
};

// The case's words as the command line gives them: "12 34".
std::string Words(const SearchCase& c) {
  std::string words;
  for (const char* arg : c.args) words += (words.empty() ? "" : " ") + std::string(arg);
  return words;
}
void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << Words(c);
}

class Searching : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Searching, ListsEachMatchOnceInStoredOrderWithTheFirstOccurrenceHighlighted) {
  PlaceFixture fixture(Places());
  RunResult run = RunOn(fixture.data(), GetParam().args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.screen, GetParam().screen);
  EXPECT_EQ(run.attribute, 0x0F) << "the attribute saved at the start is put back";
}

std::string Dots(size_t n) {
  return std::string(n, '.');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Searching,
    ::testing::Values(
        // Case folding of the words; one line per place even when the query occurs twice.
        SearchCase{
            {"maleny"},
            {"", "[MALENY]" + Dots(26) + " QLD  4552", "NORTH [MALENY]" + Dots(20) + " QLD  4552"}},
        SearchCase{
            {"MaLeNy"},
            {"", "[MALENY]" + Dots(26) + " QLD  4552", "NORTH [MALENY]" + Dots(20) + " QLD  4552"}},
        SearchCase{
            {"nes"},
            {"", "FAR[NES]K" + Dots(25) + " QLD  4552", "[NES]NES" + Dots(26) + " VIC  3000"}},
        // A match at the end of a name writes nothing between it and the dots.
        SearchCase{{"esk"}, {"", "FARN[ESK]" + Dots(25) + " QLD  4552"}},
        // Two-letter states stand two blanks after the dots.
        SearchCase{{"darwin"}, {"", "[DARWIN]" + Dots(26) + "  NT  0800"}},
        // Names of 32 and 40 characters get no dots; what follows moves right.
        SearchCase{{"abcde"}, {"", "[ABCDE]FGHIJKLMNOPQRSTUVWXYZ ABCDE  WA  6000"}},
        SearchCase{{"hold"}, {"", "LONGEST PLACE NAMES THAT A LIST MAY [HOLD] TAS  7000"}},
        // Code searches: the leading zeros of the code text take part.
        SearchCase{{"4552"},
                   {"", "[4552]: FARNESK" + Dots(25) + " QLD", "[4552]: MALENY" + Dots(26) + " QLD",
                    "[4552]: NORTH MALENY" + Dots(20) + " QLD"}},
        SearchCase{
            {"08"},
            {"", "[08]00: DARWIN" + Dots(26) + "  NT", "2[08]1: BEROWRA" + Dots(25) + " NSW"}},
        SearchCase{{"20"},
                   {"", "[20]81: BEROWRA" + Dots(25) + " NSW", "0[20]0: ANU" + Dots(29) + " ACT"}},
        SearchCase{{"600"}, {"", "[600]0: " + Name32 + "  WA", "2[600]: ANU" + Dots(29) + " ACT"}},
        // A repeated name (empty packed name) is listed with the name of the record before it.
        SearchCase{{"anu"},
                   {"", "[ANU]" + Dots(29) + " ACT  0200", "[ANU]" + Dots(29) + " ACT  2600"}},
        // Whole numbers that no code text can hold, and names that match nothing.
        SearchCase{{"-5"}, {"", "-5 not found"}}, SearchCase{{"+45"}, {"", "+45 not found"}},
        SearchCase{{"$10"}, {"", "$10 not found"}},
        SearchCase{{"2147483647"}, {"", "2147483647 not found"}},
        SearchCase{{"45a"}, {"", "45A not found"}},
        SearchCase{{"12", "345"}, {"", "12 345 not found"}},
        SearchCase{{"**"}, {"", "** not found"}}, SearchCase{{"*", "x"}, {"", "* X not found"}},
        SearchCase{{"longest place names that a list may holds"},
                   {"", "LONGEST PLACE NAMES THAT A LIST MAY HOLDS not found"}},
        // Five digits: the postcodes that leave one out, where places have them.
        SearchCase{{"45520"},
                   {"", "45520 not found", "postcodes one digit from 45520:",
                    "[4552]: FARNESK" + Dots(25) + " QLD", "[4552]: MALENY" + Dots(26) + " QLD",
                    "[4552]: NORTH MALENY" + Dots(20) + " QLD"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
      return testing::CaseName(Words(info.param));
    });

// Where nobody looks, a result line is written as one text and nothing in it is in high
// intensity; its characters are those of the screen's lines.
TEST(Searching, WhereNobodyLooksEachLineIsOneTextInOneIntensity) {
  PlaceFixture fixture(Places());
  for (const char* query : {"nes", "hold", "08", "600"}) {
    SCOPED_TRACE(query);
    ScreenConsole screen;
    screen.SetInteractive(false);
    screen.SetTextAttribute(0x0F);
    std::vector<const char*> args = {query};
    EXPECT_EQ(RunNorv(args, screen, fixture.data()), 0);
    std::vector<std::string> onScreen = RunOn(fixture.data(), args).screen;
    for (std::string& row : onScreen) {
      row.erase(std::remove(row.begin(), row.end(), '['), row.end());
      row.erase(std::remove(row.begin(), row.end(), ']'), row.end());
    }
    EXPECT_EQ(Screen(screen), onScreen);
  }
}

TEST(Searching, AQueryCutAt255CharactersIsRepeatedCutOnTheNotFoundLine) {
  PlaceFixture fixture(Places());
  std::string words(250, 'w');
  RunResult run = RunOn(fixture.data(), {words.c_str(), "xyz12"});
  std::string query = std::string(250, 'W') + " XYZ1";
  ASSERT_EQ(query.size(), 255u);
  // 255 characters and " not found" wrap onto the rows below on an 80-column screen.
  std::string line = query + " not found";
  std::vector<std::string> expected = {""};
  for (size_t i = 0; i < line.size(); i += 80) expected.push_back(line.substr(i, 80));
  EXPECT_EQ(run.screen, expected);
}

TEST(Searching, TheRealDataListsMalenyAndNorthMaleny) {
  RunResult run = RunOn(CompiledPlaceData(), {"maleny"});
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.screen.size(), 3u);
  EXPECT_EQ(run.screen[0], "");
  EXPECT_NE(std::find(run.screen.begin(), run.screen.end(), "[MALENY]" + Dots(26) + " QLD  4552"),
            run.screen.end());
  EXPECT_NE(
      std::find(run.screen.begin(), run.screen.end(), "NORTH [MALENY]" + Dots(20) + " QLD  4552"),
      run.screen.end());
  for (const std::string& row : run.screen) EXPECT_EQ(row.find("Searching"), std::string::npos);
}

// The paging keeps room for a line of LongestResultLine columns: no result line is wider, and
// one of the longest name is exactly that wide, in both kinds of line.
TEST(ResultLines, ALineOfTheLongestNameIsLongestResultLineWide) {
  PlaceRecord place;
  place.postcode = 7000;
  place.state = 7;
  place.name.length = uint8_t(Name40.size());
  Name40.copy(place.name.chars, Name40.size());
  ScreenConsole screen(255, 5);
  EXPECT_EQ(WriteNameResultLine(screen, place, 1, 7), LongestResultLine);
  EXPECT_EQ(screen.RowText(1).size(), LongestResultLine);
  screen.MoveCursor(1, 2);
  EXPECT_EQ(WriteCodeResultLine(screen, place, "7000", 1, 4), LongestResultLine);
  EXPECT_EQ(screen.RowText(2).size(), LongestResultLine);
}

}  // namespace
}  // namespace norv
