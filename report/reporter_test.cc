#include "report/reporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/screen_console.h"
#include "driver/driver.h"
#include "tests/support/place_fixture.h"

namespace norv {
namespace {

using testing::FixturePlace;
using testing::PlaceFixture;

// A screen that remembers what it showed each time the program waited for a key: what the user
// sees at a paging prompt.
class WatchedScreen : public ScreenConsole {
 public:
  using ScreenConsole::ScreenConsole;
  void Idle() override {
    if (waits.empty() || waits.back() != Rows()) waits.push_back(Rows());
    ScreenConsole::Idle();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= WindowBottomRow() + 1; ++row) rows.push_back(RowText(uint8_t(row)));
    return rows;
  }
  std::vector<std::vector<std::string>> waits;
};

std::string ResultLine(int i) {
  char line[64];
  std::snprintf(line, sizeof line, "PLACE %03d....................... NSW  %04d", i, 1000 + i);
  return line;
}

std::vector<FixturePlace> NumberedPlaces(int count) {
  std::vector<FixturePlace> places;
  for (int i = 1; i <= count; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "PLACE %03d", i);
    places.push_back({uint16_t(1000 + i), 1, name});
  }
  return places;
}

// With the numbered places the fixture's blocks are 20 bytes long, so all three block entries
// (one keyboard poll each when nothing waits) are over by the fourth place; a key that arrives
// at poll 4 is the first one a paging prompt can see.
constexpr int AfterBlockEntries = 4;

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

TEST(Progress, ShowsTheThreeBlockEntriesOnOneRowWithTheCursorAtItsStart) {
  static const uint8_t none[1] = {};
  const PlaceData sizes{{none, none, none}, 60000, 16860, nullptr};
  ScreenConsole screen;
  screen.MoveCursor(1, 5);
  Reporter reporter(screen, sizes);
  reporter.StartPaging();
  const char* expected[] = {"Searching ( 0%)", "Searching (44%)", "Searching (88%)"};
  for (uint16_t finished = 0; finished < 3; ++finished) {
    reporter.ShowProgress(finished);
    EXPECT_EQ(screen.RowText(5), expected[finished]);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 5);
  }
  EXPECT_EQ(screen.RowText(6), "");
}

TEST(Progress, NeverShows100AndFollowsTheDataSize) {
  EXPECT_EQ(ProgressPercent(0, 60000, 136860), 0);
  EXPECT_EQ(ProgressPercent(1, 60000, 136860), 44);
  EXPECT_EQ(ProgressPercent(2, 60000, 136860), 88);
  const PlaceData& real = CompiledPlaceData();
  EXPECT_LT(ProgressPercent(2, real.blockSize, real.TotalBytes()), 100);
}

TEST(Progress, OnTheBottomRowScrollsOnceAndStaysAboveTheEmptyBottomRow) {
  static const uint8_t none[1] = {};
  const PlaceData sizes{{none, none, none}, 60000, 16860, nullptr};
  ScreenConsole screen(80, 25);
  screen.MoveCursor(1, 24);
  screen.WriteText("above");
  screen.MoveCursor(1, 25);
  Reporter reporter(screen, sizes);
  reporter.ShowProgress(1);
  EXPECT_EQ(screen.RowText(23), "above");
  EXPECT_EQ(screen.RowText(24), "Searching (44%)");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Every result line on the screen is whole, no prompt is left, and the listing runs without a
// gap up to `last`.
void ExpectIntactListingEndingAt(const std::vector<std::string>& rows, int last) {
  std::vector<int> listed;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find("Space"), std::string::npos) << row;
    int n;
    if (std::sscanf(row.c_str(), "PLACE %d", &n) != 1) continue;
    EXPECT_EQ(row, ResultLine(n));
    listed.push_back(n);
  }
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back(), last);
  EXPECT_EQ(listed, Range(listed.front(), last));
}

struct PagingCase {
  const char* name;
  int places;
  std::vector<int> keys;  // codes typed at the prompts; -N is an extended key with code N
  int prompts;            // prompts shown
  int lastListed;         // the last place listed before the run ended
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, PausesAfterEveryScreenfulOnA25RowScreen) {
  const PagingCase& c = GetParam();
  PlaceFixture fixture(NumberedPlaces(c.places));
  WatchedScreen screen(80, 25);
  for (int key : c.keys) {
    if (key < 0) {
      screen.TypeExtendedKey(uint8_t(-key), AfterBlockEntries);
    } else {
      screen.TypeKey(uint8_t(key), AfterBlockEntries);
    }
  }
  EXPECT_EQ(Search(screen, fixture.data()), 0);

  ASSERT_EQ(int(screen.waits.size()), c.prompts);
  for (int i = 0; i < c.prompts; ++i) {
    // The page fills the window: its first line on the top row, its last with the prompt on
    // the bottom row.
    const std::vector<std::string>& rows = screen.waits[size_t(i)];
    EXPECT_EQ(ListedPlaces(rows), Range(25 * i + 1, 25 * i + 25)) << "prompt " << i + 1;
    EXPECT_EQ(rows[24], ResultLine(25 * i + 25) + std::string(PagingPrompt));
  }
  // Afterwards every line is as it was written, with no prompt left behind.
  ExpectIntactListingEndingAt(screen.Rows(), c.lastListed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Paging,
    ::testing::Values(PagingCase{"FewerLinesThanAPage", 10, {}, 0, 10},
                      PagingCase{"ExactlyOnePageThenSpace", 25, {' '}, 1, 25},
                      PagingCase{"ExactlyOnePageThenEsc", 25, {27}, 1, 25},
                      PagingCase{"EscAtTheFirstPrompt", 40, {27}, 1, 25},
                      PagingCase{"PromptsAfter25And50And75", 80, {' ', ' ', ' '}, 3, 80},
                      PagingCase{"OtherKeysAreIgnored", 30, {'x', 13, 'q', -72, ' '}, 1, 30},
                      PagingCase{"AltDIsSpace", 30, {-32}, 1, 30},
                      PagingCase{"AltRightBracketIsEsc", 30, {-27}, 1, 25}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norv

namespace norv {
namespace {

// Keys typed during the scan wait until the next block entry drains them.
struct TypeAheadCase {
  const char* name;
  std::vector<int> keys;  // -N is an extended key with code N
  int arrivesAtPoll;      // 2: drained at the second block entry
  int lastListed;
};

class TypeAhead : public ::testing::TestWithParam<TypeAheadCase> {};

TEST_P(TypeAhead, EscDrainedAtABlockEntryEndsTheRunAfterTheNextResultLine) {
  const TypeAheadCase& c = GetParam();
  // 13 bytes a place and blocks of 130: block 2 is entered when place 11 is read, block 3 when
  // place 21 is; 24 places are less than a page.
  PlaceFixture fixture(NumberedPlaces(24), 130);
  WatchedScreen screen(80, 25);
  for (int key : c.keys) {
    if (key < 0) {
      screen.TypeExtendedKey(uint8_t(-key), c.arrivesAtPoll);
    } else {
      screen.TypeKey(uint8_t(key), c.arrivesAtPoll);
    }
  }
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  EXPECT_TRUE(screen.waits.empty()) << "no prompt on a page that is not full";
  ExpectIntactListingEndingAt(screen.Rows(), c.lastListed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeAhead,
                         ::testing::Values(TypeAheadCase{"EscBeforeTheScan", {27}, 0, 1},
                                           TypeAheadCase{"EscDuringTheFirstBlock", {27}, 2, 11},
                                           TypeAheadCase{"EscDuringTheSecondBlock", {27}, 3, 21},
                                           TypeAheadCase{
                                               "AltRightBracketCountsAsEsc", {-27}, 2, 11},
                                           TypeAheadCase{"ALaterKeyReplacesEsc", {27, 'x'}, 2, 24},
                                           TypeAheadCase{"SpaceHasNoEffect", {' '}, 2, 24}),
                         [](const ::testing::TestParamInfo<TypeAheadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TypeAhead, EscWithNoResultLineAfterItHasNoEffect) {
  PlaceFixture fixture(NumberedPlaces(30), 130);
  ScreenConsole screen;
  screen.TypeKey(27, 3);
  EXPECT_EQ(Search(screen, fixture.data(), "nowhere"), 0);
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"", "NOWHERE not found"}));
}

TEST(TypeAhead, SpaceTypedAheadAnswersThePromptAtOnceAndOtherKeysAreSwallowed) {
  PlaceFixture fixture(NumberedPlaces(60));
  WatchedScreen screen(80, 25);
  screen.TypeKeys("ab ", 0);  // drained at the first block entry: LastKey is Space
  // Drains take 7 polls at the first block entry and one at each later one; these keys come
  // after them, before the first prompt.
  screen.TypeKeys("xy z ", 10);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  EXPECT_EQ(screen.waits.size(), 2u);
  ExpectIntactListingEndingAt(screen.Rows(), 60);
}

TEST(Paging, AProgressLineOnTheBottomRowScrollsThePageOneRowAhead) {
  // 24 result lines bring the cursor to the bottom row; block 3 is entered in place 25.
  PlaceFixture fixture(NumberedPlaces(30), 157);
  WatchedScreen screen(80, 25);
  screen.TypeKey(' ', AfterBlockEntries);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 1u);
  const std::vector<std::string>& rows = screen.waits[0];
  EXPECT_EQ(rows[23], ResultLine(25) + std::string(PagingPrompt));
  EXPECT_EQ(rows[24], "");
  EXPECT_EQ(ListedPlaces(rows), Range(2, 25)) << "the page's first line has left the window";
  ExpectIntactListingEndingAt(screen.Rows(), 30);
}

TEST(Paging, ASmallWindowPagesByItsOwnHeight) {
  PlaceFixture fixture(NumberedPlaces(12));
  WatchedScreen screen(80, 5);
  screen.TypeKeys("  ", AfterBlockEntries);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 2u);
  EXPECT_EQ(ListedPlaces(screen.waits[0]), Range(1, 5));
  EXPECT_EQ(screen.waits[1][4], ResultLine(10) + std::string(PagingPrompt));
  ExpectIntactListingEndingAt(screen.Rows(), 12);
}

TEST(Paging, ANarrowWindowKeepsEveryLineOfAPageInSightAndErasesThePrompt) {
  // 40 columns: every 42-column result line takes two rows, and the prompt a row of its own.
  PlaceFixture fixture(NumberedPlaces(9));
  WatchedScreen screen(40, 10);
  screen.TypeKeys(" \x1b", AfterBlockEntries);
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 2u);
  for (const std::vector<std::string>& rows : screen.waits) {
    int shown = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
      int n;
      if (std::sscanf(rows[r].c_str(), "PLACE %d", &n) != 1) continue;
      EXPECT_EQ(rows[r] + rows[r + 1], ResultLine(n)) << "line " << n << " is whole";
      ++shown;
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(rows.back(), "  (Space = more, or Esc)");
  }
  std::vector<std::string> rows = screen.Rows();
  for (const std::string& row : rows) EXPECT_EQ(row.find("Space"), std::string::npos);
  EXPECT_EQ(rows[rows.size() - 3].substr(0, 9), "PLACE 008");
}

}  // namespace
}  // namespace norv
