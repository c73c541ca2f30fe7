// The paging of whole search runs, on a console in memory: the reporter as the driver uses it,
// with the keys typed during the scan and at the prompts. The paging rule and the progress line
// on their own: report/reporter_test.cc.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "report/reporter.h"
#include "report/result_lines.h"
#include "tests/support/place_fixture.h"
#include "tests/support/screen_console.h"
#include "tests/support/watched_screen.h"

namespace norv {
namespace {

using testing::FixturePlace;
using testing::PlaceFixture;

std::vector<FixturePlace> NumberedPlaces(int count) {
  std::vector<FixturePlace> places;
  for (int i = 1; i <= count; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "PLACE %03d", i);
    places.push_back({uint16_t(1000 + i), 1, name});
  }
  return places;
}

int Search(ScreenConsole& screen, const PlaceData& places, const char* query = "place") {
  std::vector<const char*> args = {query};
  return RunNorv(args, screen, places);
}

// The numbers of the result lines on the screen, top to bottom.
std::vector<int> ListedPlaces(const std::vector<std::string>& rows) {
  std::vector<int> numbers;
  for (const std::string& row : rows) {
    int n;
    if (std::sscanf(row.c_str(), "PLACE %d", &n) == 1) numbers.push_back(n);
  }
  return numbers;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int i = first; i <= last; ++i) numbers.push_back(i);
  return numbers;
}

// Every row is empty or a whole result line (no prompt is left), and the listing runs without a
// gap up to `last`.
void ExpectIntactListingEndingAt(const std::vector<std::string>& rows, int last) {
  std::vector<int> listed;
  for (const std::string& row : rows) {
    int n;
    if (row.empty()) continue;
    ASSERT_EQ(std::sscanf(row.c_str(), "PLACE %d", &n), 1) << row;
    EXPECT_EQ(row, PlaceLine(n));
    listed.push_back(n);
  }
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back(), last);
  EXPECT_EQ(listed, Range(listed.front(), last));
}

struct PagingCase {
  const char* name;
  int places;
  std::vector<Keys> answers;  // typed at the first prompt, the second, ...
  int prompts;                // prompts shown
  int lastListed;             // the last place listed before the run ended
};

void PrintTo(const PagingCase& c, std::ostream* out) {
  *out << c.name;
}

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, PausesAfterEveryScreenfulOnA25RowScreen) {
  const PagingCase& c = GetParam();
  PlaceFixture fixture(NumberedPlaces(c.places));
  WatchedScreen screen(80, 25);
  for (size_t i = 0; i < c.answers.size(); ++i) screen.TypeAtPrompt(int(i) + 1, c.answers[i]);
  EXPECT_EQ(Search(screen, fixture.data()), 0);

  ASSERT_EQ(int(screen.waits.size()), c.prompts);
  for (int i = 0; i < c.prompts; ++i) {
    // The page fills the window: its first line on the top row, its last with the prompt on
    // the bottom row.
    const std::vector<std::string>& rows = screen.waits[size_t(i)];
    EXPECT_EQ(ListedPlaces(rows), Range(25 * i + 1, 25 * i + 25)) << "prompt " << i + 1;
    EXPECT_EQ(rows[24], PlaceLine(25 * i + 25) + std::string(PagingPrompt));
  }
  // Afterwards every line is as it was written, with no prompt left behind.
  ExpectIntactListingEndingAt(screen.Rows(), c.lastListed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Paging,
    ::testing::Values(PagingCase{"FewerLinesThanAPage", 10, {}, 0, 10},
                      PagingCase{"ExactlyOnePageThenSpace", 25, {{' '}}, 1, 25},
                      PagingCase{"ExactlyOnePageThenEsc", 25, {{27}}, 1, 25},
                      PagingCase{"EscAtTheFirstPrompt", 40, {{27}}, 1, 25},
                      PagingCase{"PromptsAfter25And50And75", 80, {{' '}, {' '}, {' '}}, 3, 80},
                      PagingCase{"EscAtTheSecondPrompt", 80, {{' '}, {27}}, 2, 50},
                      PagingCase{"OtherKeysAreIgnored", 30, {{'x', 13, 'q', -72, ' '}}, 1, 30},
                      PagingCase{"AltDIsSpace", 30, {{-32}}, 1, 30},
                      PagingCase{"AltRightBracketIsEsc", 30, {{-27}}, 1, 25}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

// A window resized at a prompt: whatever the terminal did with its rows (here every cell a
// '#'), the page is drawn again on a cleared window from its first line, as many lines as fit
// with the prompt after the last; the lines that no longer fit begin the next page, and no line
// is ever skipped.
struct ResizeCase {
  const char* name;
  uint8_t columns, rows;
  std::vector<int> redrawn, next;  // the places at the prompt drawn again, and at the next
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.name;
}

class ResizedAtAPrompt : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizedAtAPrompt, DrawsThePageAgainFromItsFirstLine) {
  const ResizeCase& c = GetParam();
  PlaceFixture fixture(NumberedPlaces(80));
  WatchedScreen screen(80, 25);
  screen.ResizeAtPrompt(1, c.columns, c.rows);
  screen.TypeAtPrompt(2, {' '});
  screen.TypeAtPrompt(3, {27});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 3u);
  const std::vector<std::string>& redrawn = screen.waits[1];
  EXPECT_EQ(ListedPlaces(redrawn), c.redrawn);
  // Nothing of what the terminal showed is left, and the prompt follows the last line.
  std::string all;
  for (const std::string& row : redrawn) all += row + "|";
  EXPECT_EQ(all.find('#'), std::string::npos) << all;
  const std::string last = PlaceLine(c.redrawn.back()) + std::string(PagingPrompt);
  const std::string joined = ScreenCells(redrawn, c.columns);
  EXPECT_NE(joined.find(last), std::string::npos) << all;
  EXPECT_EQ(ListedPlaces(screen.waits[2]), c.next);
}

// A window made lower while a page is still being filled: the size counts for that page, whose
// lines no longer fit; it ends at once, drawn again from its first line at the new size, and
// the lines that do not fit begin the next page.
TEST(Paging, AWindowMadeLowerBeforeThePromptCountsForThePage) {
  PlaceFixture fixture(NumberedPlaces(80));
  WatchedScreen screen(80, 25);
  screen.ResizeAfterLine(20, 80, 12);
  screen.TypeAtPrompt(1, {' '});
  screen.TypeAtPrompt(2, {27});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 2u);
  EXPECT_EQ(ListedPlaces(screen.waits[0]), Range(1, 12));
  EXPECT_EQ(screen.waits[0][11], PlaceLine(12) + std::string(PagingPrompt));
  EXPECT_EQ(ListedPlaces(screen.waits[1]), Range(13, 24));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizedAtAPrompt,
    ::testing::Values(ResizeCase{"Lower", 80, 12, Range(1, 12), Range(13, 24)},
                      ResizeCase{"Narrower", 40, 25, Range(1, 12), Range(13, 24)},
                      ResizeCase{"NarrowerAndLower", 40, 10, Range(1, 5), Range(6, 10)},
                      ResizeCase{"Larger", 100, 40, Range(1, 25), Range(26, 65)}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norv

namespace norv {
namespace {

// Keys typed during the scan wait until the next block entry drains them.
struct TypeAheadCase {
  const char* name;
  Keys keys;
  int afterLine;  // typed once this result line is ended; 0: before the run
  int lastListed;
};

void PrintTo(const TypeAheadCase& c, std::ostream* out) {
  *out << c.name;
}

class TypeAhead : public ::testing::TestWithParam<TypeAheadCase> {};

TEST_P(TypeAhead, EscDrainedAtABlockEntryEndsTheRunAfterTheNextResultLine) {
  const TypeAheadCase& c = GetParam();
  // 13 bytes a place and blocks of 130: block 2 is entered when place 11 is read, block 3 when
  // place 21 is; 24 places are less than a page.
  PlaceFixture fixture(NumberedPlaces(24), 130);
  WatchedScreen screen(80, 25);
  screen.TypeAfterLine(c.afterLine, c.keys);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  EXPECT_TRUE(screen.waits.empty()) << "no prompt on a page that is not full";
  ExpectIntactListingEndingAt(screen.Rows(), c.lastListed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeAhead,
                         ::testing::Values(TypeAheadCase{"EscBeforeTheScan", {27}, 0, 1},
                                           TypeAheadCase{"EscDuringTheFirstBlock", {27}, 5, 11},
                                           TypeAheadCase{"EscDuringTheSecondBlock", {27}, 15, 21},
                                           TypeAheadCase{
                                               "AltRightBracketCountsAsEsc", {-27}, 5, 11},
                                           TypeAheadCase{"ALaterKeyReplacesEsc", {27, 'x'}, 5, 24},
                                           TypeAheadCase{"SpaceHasNoEffect", {' '}, 5, 24}),
                         [](const ::testing::TestParamInfo<TypeAheadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TypeAhead, EscWithNoResultLineAfterItHasNoEffect) {
  PlaceFixture fixture(NumberedPlaces(30), 130);
  WatchedScreen screen;
  screen.TypeAfterLine(0, {27});
  EXPECT_EQ(Search(screen, fixture.data(), "nowhere"), 0);
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"", "NOWHERE not found"}));
}

TEST(TypeAhead, SpaceTypedAheadAnswersThePromptAtOnceAndOtherKeysAreSwallowed) {
  PlaceFixture fixture(NumberedPlaces(60));
  WatchedScreen screen(80, 25);
  screen.TypeAfterLine(0, {'a', 'b', ' '});  // drained at the first block entry: LastKey is Space
  // The fixture's blocks are all entered by the fourth place: these keys wait for the prompts.
  screen.TypeAfterLine(5, {'x', 'y', ' ', 'z', ' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  EXPECT_EQ(screen.waits.size(), 2u);
  ExpectIntactListingEndingAt(screen.Rows(), 60);
}

// 24 result lines bring the cursor to the bottom row; block 3 is entered in place 25, so its
// progress line is shown on the bottom row. The page still fills the window at its prompt.
TEST(Paging, AProgressLineOnTheBottomRowLeavesThePageWhole) {
  PlaceFixture fixture(NumberedPlaces(30), 157);
  WatchedScreen screen(80, 25);
  screen.TypeAtPrompt(1, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 1u);
  const std::vector<std::string>& rows = screen.waits[0];
  EXPECT_EQ(ListedPlaces(rows), Range(1, 25));
  EXPECT_EQ(rows[24], PlaceLine(25) + std::string(PagingPrompt));
  ExpectIntactListingEndingAt(screen.Rows(), 30);
}

// An Esc typed during the scan is drained at the block entry in place 25, whose line completes
// the page: the prompt is shown all the same, and its answer decides.
struct DrainedEscCase {
  const char* name;
  Keys answer;
  int lastListed;
};

void PrintTo(const DrainedEscCase& c, std::ostream* out) {
  *out << c.name;
}

class DrainedEscAtAPageEnd : public ::testing::TestWithParam<DrainedEscCase> {};

TEST_P(DrainedEscAtAPageEnd, ThePromptIsShownAndItsAnswerDecides) {
  PlaceFixture fixture(NumberedPlaces(30), 157);
  WatchedScreen screen(80, 25);
  screen.TypeAfterLine(20, {27});
  screen.TypeAtPrompt(1, GetParam().answer);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 1u);
  EXPECT_EQ(screen.waits[0][24], PlaceLine(25) + std::string(PagingPrompt));
  ExpectIntactListingEndingAt(screen.Rows(), GetParam().lastListed);
}

INSTANTIATE_TEST_SUITE_P(Answers, DrainedEscAtAPageEnd,
                         ::testing::Values(DrainedEscCase{"SpaceGoesOn", {' '}, 30},
                                           DrainedEscCase{"EscEnds", {27}, 25},
                                           DrainedEscCase{"OtherKeysThenSpace", {'x', ' '}, 30}),
                         [](const ::testing::TestParamInfo<DrainedEscCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Paging, ASmallWindowPagesByItsOwnHeight) {
  PlaceFixture fixture(NumberedPlaces(12));
  WatchedScreen screen(80, 5);
  screen.TypeAtPrompt(1, {' '});
  screen.TypeAtPrompt(2, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 2u);
  EXPECT_EQ(ListedPlaces(screen.waits[0]), Range(1, 5));
  EXPECT_EQ(screen.waits[1][4], PlaceLine(10) + std::string(PagingPrompt));
  ExpectIntactListingEndingAt(screen.Rows(), 12);
}

// The search tells the reporter each line's own width: on a window where a 42-column line and
// the prompt share a row but a 50-column one pushes the prompt onto the next, the widest name
// comes as the fifth place, after a page of four, and every line is in sight at each prompt.
// (The rule itself: report/reporter_test.cc.)
TEST(Paging, TheWidestLineAfterAPageStillFitsWithItsPrompt) {
  std::vector<FixturePlace> places = NumberedPlaces(4);
  places.push_back({1005, 1, "LONGEST PLACE NAMES THAT A LIST MAY HOLD"});
  const std::string widest = "LONGEST PLACE NAMES THAT A LIST MAY HOLD NSW  1005";
  ASSERT_EQ(widest.size(), LongestResultLine);
  const size_t columns = PlaceLine(1).size() + PagingPrompt.size() + 4;
  ASSERT_LE(columns, LongestResultLine + PagingPrompt.size());
  PlaceFixture fixture(places);
  WatchedScreen screen(uint8_t(columns), 5);
  screen.TypeAtPrompt(1, {' '});
  screen.TypeAtPrompt(2, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_GE(screen.waits.size(), 1u);
  const std::vector<std::string>& first = screen.waits[0];
  EXPECT_EQ(first, (std::vector<std::string>{"", PlaceLine(1), PlaceLine(2), PlaceLine(3),
                                             PlaceLine(4) + std::string(PagingPrompt)}));
  const std::vector<std::string> rows = screen.Rows();
  EXPECT_NE(ScreenCells(rows, columns).find(widest), std::string::npos);
}

}  // namespace
}  // namespace norv
