// The progress line and the paging of whole search runs, on a console in memory: the
// reporter as the driver uses it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/result_lines.h"
#include "report/reporter.h"
#include "tests/support/place_fixture.h"
#include "tests/support/screen_console.h"

namespace norv {
namespace {

using testing::FixturePlace;
using testing::PlaceFixture;

// Codes typed at once; -N is an extended key whose second code is N.
using Keys = std::vector<int>;

// A screen that remembers what it showed each time the program began to wait at a paging
// prompt (what the user sees there), and types keys when something happens on it, as a user
// would: after a result line has been ended, or at a prompt. When the keys are read (at the next
// block entry, or at the prompt) is the program's business, however it polls.
class WatchedScreen : public ScreenConsole {
 public:
  using ScreenConsole::ScreenConsole;

  // Typed once result line "PLACE `line`" has been ended; 0: before the run starts.
  void TypeAfterLine(int line, const Keys& keys) {
    if (line == 0) {
      Type(keys);
    } else {
      afterLine_.push_back({line, keys});
    }
  }
  // Typed when the program waits at its `prompt`th prompt (1-based).
  void TypeAtPrompt(int prompt, const Keys& keys) { atPrompt_.push_back({prompt, keys}); }
  // The window resized while the program waits at its `prompt`th prompt.
  void ResizeAtPrompt(int prompt, uint8_t columns, uint8_t rows) {
    resizes_.push_back({prompt, columns, rows});
  }
  // The window resized once result line "PLACE `line`" has been ended.
  void ResizeAfterLine(int line, uint8_t columns, uint8_t rows) {
    lineResizes_.push_back({line, columns, rows});
  }

  void WriteText(std::string_view text) override {
    if (text.substr(0, 8) == PagingPrompt.substr(0, 8)) promptPending_ = true;
    ScreenConsole::WriteText(text);
  }
  void NewLine() override {
    int n;
    if (std::sscanf(RowText(CursorRow()).c_str(), "PLACE %d", &n) == 1) {
      for (const Event& event : afterLine_)
        if (event.when == n) Type(event.keys);
      // Once: a line drawn again ends again.
      for (Resize& resize : lineResizes_) {
        if (resize.when == n) ResizeWindow(resize.columns, resize.rows, Polls());
        if (resize.when == n) resize.when = 0;
      }
    }
    ScreenConsole::NewLine();
  }
  void Idle() override {
    if (promptPending_) {
      promptPending_ = false;
      waits.push_back(Rows());
      for (const Event& event : atPrompt_)
        if (event.when == int(waits.size())) Type(event.keys);
      for (const Resize& resize : resizes_)
        if (resize.when == int(waits.size())) ResizeWindow(resize.columns, resize.rows, Polls());
    }
    ScreenConsole::Idle();
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= WindowBottomRow() + 1; ++row) rows.push_back(RowText(uint8_t(row)));
    return rows;
  }
  // The screen at each prompt, in order.
  std::vector<std::vector<std::string>> waits;

 private:
  struct Event {
    int when;
    Keys keys;
  };
  void Type(const Keys& keys) {
    for (int key : keys) {
      if (key < 0) {
        TypeExtendedKey(uint8_t(-key), Polls());
      } else {
        TypeKey(uint8_t(key), Polls());
      }
    }
  }
  struct Resize {
    int when;
    uint8_t columns, rows;
  };
  std::vector<Event> afterLine_, atPrompt_;
  std::vector<Resize> resizes_, lineResizes_;
  bool promptPending_ = false;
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
  Reporter reporter(screen, sizes, LongestResultLine);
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

// On the bottom row the progress text stays on that row: no line end, so the window does not
// scroll ahead of the result lines.
TEST(Progress, OnTheBottomRowStaysThereWithoutScrolling) {
  static const uint8_t none[1] = {};
  const PlaceData sizes{{none, none, none}, 60000, 16860, nullptr};
  ScreenConsole screen(80, 25);
  screen.MoveCursor(1, 24);
  screen.WriteText("above");
  screen.MoveCursor(1, 25);
  Reporter reporter(screen, sizes, LongestResultLine);
  reporter.ShowProgress(1);
  EXPECT_EQ(screen.RowText(24), "above");
  EXPECT_EQ(screen.RowText(25), "Searching (44%)");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// A window too narrow for the whole text: it is cut short of the last column, so that it never
// wraps onto the next row.
TEST(Progress, OnANarrowWindowIsCutShortOfTheLastColumn) {
  static const uint8_t none[1] = {};
  const PlaceData sizes{{none, none, none}, 60000, 16860, nullptr};
  ScreenConsole screen(10, 5);
  screen.MoveCursor(1, 5);
  Reporter reporter(screen, sizes, LongestResultLine);
  reporter.ShowProgress(2);
  EXPECT_EQ(screen.RowText(5), "Searching");
  EXPECT_EQ(screen.RowText(4), "");
  EXPECT_EQ(screen.CursorRow(), 5);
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
    EXPECT_EQ(rows[24], ResultLine(25 * i + 25) + std::string(PagingPrompt));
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
  const std::string last = ResultLine(c.redrawn.back()) + std::string(PagingPrompt);
  std::string joined;
  for (const std::string& row : redrawn) {
    std::string cells = row;
    cells.resize(c.columns, ' ');
    joined += cells;
  }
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
  EXPECT_EQ(screen.waits[0][11], ResultLine(12) + std::string(PagingPrompt));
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
  EXPECT_EQ(rows[24], ResultLine(25) + std::string(PagingPrompt));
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
  EXPECT_EQ(screen.waits[0][24], ResultLine(25) + std::string(PagingPrompt));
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
  EXPECT_EQ(screen.waits[1][4], ResultLine(10) + std::string(PagingPrompt));
  ExpectIntactListingEndingAt(screen.Rows(), 12);
}

// The window's cells in reading order, each row filled out to the window's width.
std::string Cells(const std::vector<std::string>& rows, size_t width) {
  std::string cells;
  for (std::string row : rows) {
    row.resize(width, ' ');
    cells += row;
  }
  return cells;
}

// Whether result line n stands whole in the window, from the start of a row on.
bool WholeOnScreen(const std::string& cells, size_t width, int n) {
  const std::string line = ResultLine(n);
  for (size_t at = 0; at + line.size() <= cells.size(); at += width) {
    if (cells.compare(at, line.size(), line) == 0) return true;
  }
  return false;
}

// Paging counts the rows that lines take at the window's width: a page holds as many 42-column
// result lines as fit with the prompt after the last, while one more line of the longest width
// (50 columns) and its prompt would not.
struct PageCase {
  const char* name;
  uint8_t columns, rows;
  int linesAPage;
};

void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.name;
}

class PageRows : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageRows, EachPageHoldsTheLinesThatFitWholeWithThePrompt) {
  const PageCase& c = GetParam();
  const int pages = 3;
  PlaceFixture fixture(NumberedPlaces(pages * c.linesAPage + 1));
  WatchedScreen screen(c.columns, c.rows);
  // One more answer for a page of one line, where the line after the last page fills a page.
  for (int prompt = 1; prompt <= pages + 1; ++prompt) screen.TypeAtPrompt(prompt, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(int(screen.waits.size()), c.linesAPage == 1 ? pages + 1 : pages);
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::string cells = Cells(screen.waits[size_t(page)], c.columns);
    const int first = page * c.linesAPage + 1, last = first + c.linesAPage - 1;
    for (int n = first; n <= last; ++n) EXPECT_TRUE(WholeOnScreen(cells, c.columns, n)) << n;
    EXPECT_FALSE(WholeOnScreen(cells, c.columns, last + 1));
    // The prompt follows the page's last line, whole.
    EXPECT_NE(cells.find(ResultLine(last) + std::string(PagingPrompt)), std::string::npos);
  }
  // Each prompt is erased: no blank is left after a page's last line either.
  const std::vector<std::string> rows = screen.Rows();
  const std::string cells = Cells(rows, c.columns);
  EXPECT_EQ(cells.find("Space"), std::string::npos);
  EXPECT_TRUE(WholeOnScreen(cells, c.columns, pages * c.linesAPage + 1));
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, PageRows,
    ::testing::Values(PageCase{"W40x7", 40, 7, 3}, PageCase{"W40x8", 40, 8, 4},
                      PageCase{"W40x9", 40, 9, 4}, PageCase{"W40x10", 40, 10, 5},
                      PageCase{"W40x11", 40, 11, 5}, PageCase{"W20x5", 20, 5, 1},
                      PageCase{"W20x6", 20, 6, 1}, PageCase{"W20x7", 20, 7, 2},
                      PageCase{"W20x8", 20, 8, 2}, PageCase{"W20x9", 20, 9, 2},
                      PageCase{"W70x25", 70, 25, 24}, PageCase{"W80x25", 80, 25, 25},
                      PageCase{"W220x60", 220, 60, 60}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The room kept at the end of a page is for the widest line: on 70 columns a 42-column line and
// the prompt share a row, but a 50-column one pushes the prompt onto the next. Here the widest
// comes as the fifth line, after a page of four, and every line is in sight at each prompt.
TEST(Paging, TheWidestLineAfterAPageStillFitsWithItsPrompt) {
  std::vector<FixturePlace> places = NumberedPlaces(4);
  places.push_back({1005, 1, "LONGEST PLACE NAMES THAT A LIST MAY HOLD"});
  const std::string widest = "LONGEST PLACE NAMES THAT A LIST MAY HOLD NSW  1005";
  ASSERT_EQ(widest.size(), LongestResultLine);
  PlaceFixture fixture(places);
  WatchedScreen screen(70, 5);
  screen.TypeAtPrompt(1, {' '});
  screen.TypeAtPrompt(2, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_GE(screen.waits.size(), 1u);
  const std::vector<std::string>& first = screen.waits[0];
  EXPECT_EQ(first, (std::vector<std::string>{"", ResultLine(1), ResultLine(2), ResultLine(3),
                                             ResultLine(4) + std::string(PagingPrompt)}));
  const std::vector<std::string> rows = screen.Rows();
  EXPECT_NE(Cells(rows, 70).find(widest), std::string::npos);
}

// A line that ends in the last column has sent the cursor on to the next row: the next line
// follows on that row, with no empty row between, and the prompt begins a row of its own.
TEST(Paging, ALineThatEndsInTheLastColumnLeavesNoEmptyRow) {
  PlaceFixture fixture(NumberedPlaces(6));
  WatchedScreen screen(42, 6);
  screen.TypeAtPrompt(1, {' '});
  EXPECT_EQ(Search(screen, fixture.data()), 0);
  ASSERT_EQ(screen.waits.size(), 1u);
  EXPECT_EQ(screen.waits[0],
            (std::vector<std::string>{ResultLine(1), ResultLine(2), ResultLine(3), ResultLine(4),
                                      ResultLine(5), std::string(PagingPrompt)}));
  // Line 6 takes the prompt's row; ending in the last column of the bottom row, it scrolls.
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{ResultLine(2), ResultLine(3), ResultLine(4),
                                                      ResultLine(5), ResultLine(6)}));
}

}  // namespace
}  // namespace norv
