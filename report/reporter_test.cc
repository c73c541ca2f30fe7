// The reporter on its own, on a console in memory: the progress line at each block entry, and
// the paging rule, with lines written and ended as a search writes and ends its result lines.
// Whole searches, with the keys they meet, are the driver's tests (driver/paging_run_test.cc).
#include "report/reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placestore/place_data.h"
#include "tests/support/watched_screen.h"

namespace norv {
namespace {

// Sizes only: 3 blocks of 60000 bytes, the last of 16860; the reporter reads no record.
const uint8_t NoBytes[1] = {};
const PlaceData Sizes{{NoBytes, NoBytes, NoBytes}, 60000, 16860, nullptr};

// The most columns a result line can take (a name of 40 characters): the room that each page
// keeps for one more line.
constexpr size_t WidestLine = 50;

std::string Progress(const char* percent) {
  return std::string(ProgressStart) + percent + std::string(ProgressEnd);
}

TEST(Progress, ShowsTheThreeBlockEntriesOnOneRowWithTheCursorAtItsStart) {
  ScreenConsole screen;
  screen.MoveCursor(1, 5);
  Reporter reporter(screen, Sizes, WidestLine);
  reporter.StartPaging();
  const std::string expected[] = {Progress(" 0"), Progress("44"), Progress("88")};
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
  ScreenConsole screen(80, 25);
  screen.MoveCursor(1, 24);
  screen.WriteText("above");
  screen.MoveCursor(1, 25);
  Reporter reporter(screen, Sizes, WidestLine);
  reporter.ShowProgress(1);
  EXPECT_EQ(screen.RowText(24), "above");
  EXPECT_EQ(screen.RowText(25), Progress("44"));
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// A window too narrow for the whole text: it is cut short of the last column, so that it never
// wraps onto the next row.
TEST(Progress, OnANarrowWindowIsCutShortOfTheLastColumn) {
  ScreenConsole screen(10, 5);
  screen.MoveCursor(1, 5);
  Reporter reporter(screen, Sizes, WidestLine);
  reporter.ShowProgress(2);
  EXPECT_EQ(screen.RowText(5), Progress("88").substr(0, 9));
  EXPECT_EQ(screen.RowText(4), "");
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Lists `lines` as a search does: the empty line first, then each line written from column 1
// and ended through the reporter, until the last or until the reporter says stop.
void List(WatchedScreen& screen, const std::vector<std::string>& lines) {
  Reporter reporter(screen, Sizes, WidestLine);
  reporter.StartPaging();
  screen.NewLine();
  for (const std::string& line : lines) {
    screen.WriteText(line);
    if (!reporter.EndResultLine(line.size())) return;
  }
}

std::vector<std::string> PlaceLines(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back(PlaceLine(n));
  return lines;
}

// The rows that `lines` leave on a window of that size written without a prompt, as List
// writes them.
std::vector<std::string> Unpaged(const std::vector<std::string>& lines, uint8_t columns,
                                 uint8_t rows) {
  WatchedScreen screen(columns, rows);
  screen.NewLine();
  for (const std::string& line : lines) {
    screen.WriteText(line);
    if (screen.CursorColumn() != 1) screen.NewLine();
  }
  return screen.Rows();
}

// Whether line n stands whole in the window, from the start of a row on.
bool WholeOnScreen(const std::string& cells, size_t width, int n) {
  const std::string line = PlaceLine(n);
  for (size_t at = 0; at + line.size() <= cells.size(); at += width) {
    if (cells.compare(at, line.size(), line) == 0) return true;
  }
  return false;
}

// Paging counts the rows that lines take at the window's width: a page holds as many 42-column
// lines as fit with the prompt after the last, while one more line of the widest (50 columns)
// and its prompt would not.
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
  WatchedScreen screen(c.columns, c.rows);
  // One more answer for a page of one line, where the line after the last page fills a page.
  for (int prompt = 1; prompt <= pages + 1; ++prompt) screen.TypeAtPrompt(prompt, {' '});
  const std::vector<std::string> lines = PlaceLines(pages * c.linesAPage + 1);
  List(screen, lines);
  ASSERT_EQ(int(screen.waits.size()), c.linesAPage == 1 ? pages + 1 : pages);
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::string cells = ScreenCells(screen.waits[size_t(page)], c.columns);
    const int first = page * c.linesAPage + 1, last = first + c.linesAPage - 1;
    for (int n = first; n <= last; ++n) EXPECT_TRUE(WholeOnScreen(cells, c.columns, n)) << n;
    EXPECT_FALSE(WholeOnScreen(cells, c.columns, last + 1));
    // The prompt follows the page's last line, whole.
    EXPECT_NE(cells.find(PlaceLine(last) + std::string(PagingPrompt)), std::string::npos);
  }
  // Each prompt is erased, no blank left after a page's last line either: the screen is as the
  // lines alone leave it.
  EXPECT_EQ(screen.Rows(), Unpaged(lines, c.columns, c.rows));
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

// The room kept at the end of a page is for the widest line: on a window where a 42-column line
// and the prompt share a row but a 50-column one pushes the prompt onto the next, the widest
// comes as the fifth line, after a page of four, and every line is in sight at each prompt.
TEST(Paging, TheWidestLineAfterAPageStillFitsWithItsPrompt) {
  const std::string widest = "LONGEST PLACE NAMES THAT A LIST MAY HOLD NSW  1005";
  ASSERT_EQ(widest.size(), WidestLine);
  const size_t columns = PlaceLine(1).size() + PagingPrompt.size() + 4;
  ASSERT_LE(columns, WidestLine + PagingPrompt.size());
  std::vector<std::string> lines = PlaceLines(4);
  lines.push_back(widest);
  WatchedScreen screen(uint8_t(columns), 5);
  screen.TypeAtPrompt(1, {' '});
  screen.TypeAtPrompt(2, {' '});
  List(screen, lines);
  ASSERT_GE(screen.waits.size(), 1u);
  EXPECT_EQ(screen.waits[0], (std::vector<std::string>{"", PlaceLine(1), PlaceLine(2), PlaceLine(3),
                                                       PlaceLine(4) + std::string(PagingPrompt)}));
  EXPECT_NE(ScreenCells(screen.Rows(), columns).find(widest), std::string::npos);
}

// A line that ends in the last column has sent the cursor on to the next row: the next line
// follows on that row, with no empty row between, and the prompt begins a row of its own.
TEST(Paging, ALineThatEndsInTheLastColumnLeavesNoEmptyRow) {
  WatchedScreen screen(uint8_t(PlaceLine(1).size()), 6);
  screen.TypeAtPrompt(1, {' '});
  List(screen, PlaceLines(6));
  ASSERT_EQ(screen.waits.size(), 1u);
  EXPECT_EQ(screen.waits[0],
            (std::vector<std::string>{PlaceLine(1), PlaceLine(2), PlaceLine(3), PlaceLine(4),
                                      PlaceLine(5), std::string(PagingPrompt)}));
  // Line 6 takes the prompt's row; ending in the last column of the bottom row, it scrolls.
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{PlaceLine(2), PlaceLine(3), PlaceLine(4),
                                                      PlaceLine(5), PlaceLine(6)}));
}

}  // namespace
}  // namespace norv
