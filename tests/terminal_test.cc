// The real norv binary in an 80 x 25 pseudo-terminal, read back through a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/usage.h"
#include "report/export_file.h"
#include "tests/paging_prompt.h"
#include "tests/support/console_child.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

std::string Dots(size_t n) {
  return std::string(n, '.');
}

void ExpectModeRestored(const PtySession& session) {
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
}

TEST(Terminal, UsageIsSixLinesAtTheTopAndHelpAddsThePointerToTheManual) {
  const std::vector<std::string> usage(UsageText.begin(), UsageText.end());
  std::vector<std::string> help = usage;
  help.insert(help.end(), CsvHelpLines.begin(), CsvHelpLines.end());
  help.insert(help.end(), HelpLines.begin(), HelpLines.end());
  for (const auto& [argv, screen] :
       {std::pair{std::vector<std::string>{NorvBinary()}, usage},
        std::pair{std::vector<std::string>{NorvBinary(), "--help"}, help}}) {
    SCOPED_TRACE(argv.size());
    PtySession session(argv);
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.ScreenLines(), screen);
    EXPECT_FALSE(session.IsBold(1, 1));
    ExpectModeRestored(session);
  }
}

TEST(Terminal, ANameSearchShowsTheMatchInBoldAndNoProgressIsLeft) {
  PtySession session({NorvBinary(), "maleny"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(),
            (std::vector<std::string>{"", "MALENY" + Dots(26) + " QLD  4552",
                                      "NORTH MALENY" + Dots(20) + " QLD  4552"}));
  EXPECT_EQ(session.HighlightedRow(2), "[MALENY]" + Dots(26) + " QLD  4552");
  EXPECT_EQ(session.HighlightedRow(3), "NORTH [MALENY]" + Dots(20) + " QLD  4552");
  EXPECT_EQ(session.Cursor(), std::make_pair(1, 4));
  ExpectModeRestored(session);
}

TEST(Terminal, ACodeSearchAndANotFoundLine) {
  PtySession code({NorvBinary(), "0800"});
  EXPECT_EQ(code.WaitForExit(), 0);
  EXPECT_EQ(code.HighlightedRow(2), "[0800]: DARWIN" + Dots(26) + "  NT");
  EXPECT_EQ(code.HighlightedRow(3), "[0800]: DARWIN CITY" + Dots(21) + "  NT");
  ExpectModeRestored(code);

  PtySession none({NorvBinary(), "xyzzy"});
  EXPECT_EQ(none.WaitForExit(), 0);
  EXPECT_EQ(none.ScreenLines(), (std::vector<std::string>{"", "XYZZY not found"}));
  EXPECT_FALSE(none.IsBold(1, 2));
  ExpectModeRestored(none);
}

TEST(Terminal, ALongListPagesWithSpaceAndEndsWithEsc) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.WaitForQuiet();
  std::string bottom = session.RowText(25);
  EXPECT_EQ(bottom.substr(bottom.size() - Prompt.size()), Prompt);
  std::string firstPageTop = session.RowText(1);
  EXPECT_EQ(firstPageTop.substr(0, 11), "AARONS PASS");

  // While the prompt waits, norv gives the processor away.
  double before = session.ChildCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(session.ChildCpuSeconds() - before, 0.04);

  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_NE(session.RowText(1), firstPageTop) << "the next page";
  EXPECT_NE(session.RowText(25).find(Prompt), std::string::npos);
  EXPECT_EQ(session.RowText(24).find(PromptFirstWord), std::string::npos)
      << "the old prompt is erased";

  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  for (const std::string& row : session.ScreenLines())
    EXPECT_EQ(row.find(PromptFirstWord), std::string::npos);
  ExpectModeRestored(session);
}

// Whether a row holds a whole result line of a name search: name, dots, state and postcode.
bool IsResultLine(const std::string& row) {
  return row.size() >= 42 && row.find("..") != std::string::npos &&
         row.find_first_not_of("0123456789", row.size() - 4) == std::string::npos;
}

// After Esc at a prompt the cursor stands in column 1 of the row below the last result line,
// where the shell's prompt will come.
TEST(Terminal, EscAtThePromptLeavesTheCursorBelowTheLastResult) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  auto [column, row] = session.Cursor();
  EXPECT_EQ(column, 1);
  EXPECT_EQ(session.RowText(row), "");
  EXPECT_TRUE(IsResultLine(session.RowText(row - 1))) << session.RowText(row - 1);
}

struct EndingSignalCase {
  const char* name;
  int signal;
};

void PrintTo(const EndingSignalCase& c, std::ostream* out) {
  *out << c.name;
}

class EndedAtThePrompt : public ::testing::TestWithParam<EndingSignalCase> {};

// SIGTERM, SIGHUP or SIGQUIT at a prompt: 255, the mode restored, the prompt erased, and the
// cursor in column 1 of an empty row below the result lines; no other text.
TEST_P(EndedAtThePrompt, ErasesThePromptAndEndsOnAnEmptyRow) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  const std::vector<std::string> page = session.ScreenLines();
  kill(session.Pid(), GetParam().signal);
  EXPECT_EQ(session.WaitForExit(), 255);
  ExpectModeRestored(session);
  auto [column, row] = session.Cursor();
  EXPECT_EQ(column, 1);
  EXPECT_EQ(session.RowText(row), "");
  std::vector<std::string> lines = session.ScreenLines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(row - 1)) << "nothing below the cursor";
  for (const std::string& line : lines) EXPECT_TRUE(IsResultLine(line)) << line;
  std::string last = page.back().substr(0, page.back().size() - Prompt.size());
  EXPECT_EQ(lines.back(), last);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedAtThePrompt,
                         ::testing::Values(EndingSignalCase{"Sigterm", SIGTERM},
                                           EndingSignalCase{"Sighup", SIGHUP},
                                           EndingSignalCase{"Sigquit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<EndingSignalCase>& info) {
                           return std::string(info.param.name);
                         });

// On a window too narrow for a line and its prompt on one row, the prompt wraps; SIGTERM there
// erases all of it, and the page's last line stays whole above the empty row where the
// cursor ends.
TEST(Terminal, AnEndBySignalErasesAPromptWrappedOntoTheNextRow) {
  // The window is as narrow as lets a 42-column line and its prompt take three rows, the last
  // with a few of the prompt's characters: the line takes a row and some columns of the next,
  // the prompt follows it there and ends on the row below.
  const size_t lineColumns = 42, lastRowColumns = 6;
  const size_t columns = (lineColumns + Prompt.size() - lastRowColumns) / 2;
  ASSERT_TRUE(columns < lineColumns && lineColumns < 2 * columns);
  const std::string promptEnd = Prompt.substr(2 * columns - lineColumns);
  PtyOptions options;
  options.columns = int(columns);
  options.rows = 12;
  PtySession session({NorvBinary(), "a"}, options);
  ASSERT_TRUE(session.WaitForText(promptEnd));
  ASSERT_TRUE(session.WaitForQuiet());
  const int promptRow = session.Cursor().second;
  ASSERT_EQ(session.RowText(promptRow), promptEnd);
  const std::string lastLine = session.RowText(promptRow - 2) +
                               session.RowText(promptRow - 1).substr(0, lineColumns - columns);
  ASSERT_TRUE(IsResultLine(lastLine)) << lastLine;
  kill(session.Pid(), SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 255);
  ExpectModeRestored(session);
  for (const std::string& row : session.ScreenLines()) {
    EXPECT_EQ(row.find(PromptFirstWord), std::string::npos) << row;
    EXPECT_EQ(row.find(PromptLastWord), std::string::npos) << row;
  }
  auto [column, row] = session.Cursor();
  EXPECT_EQ(column, 1);
  EXPECT_EQ(session.RowText(row), "");
  EXPECT_EQ(session.RowText(row - 2) + session.RowText(row - 1), lastLine);
}

// Ctrl-Z at a prompt, the shell writes its lines, `fg`: the prompt's row is drawn again where
// the cursor now is, and paging goes on from there.
TEST(Terminal, AfterCtrlZAndFgThePromptRowIsDrawnAgain) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.WaitForQuiet(50);
  const std::string promptRow = session.RowText(25);
  ASSERT_EQ(promptRow.substr(promptRow.size() - Prompt.size()), Prompt);
  const std::pair<int, int> promptCursor = session.Cursor();

  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForStopped());
  session.WaitForQuiet(50);
  session.ShowOnScreen("\r\n[1]+  Stopped                 norv a\r\n$ fg\r\nnorv a\r\n");
  kill(session.Pid(), SIGCONT);
  for (int i = 0; i < 500 && session.RowText(session.Cursor().second) != promptRow; ++i) {
    session.Pump(10);
  }
  EXPECT_EQ(session.RowText(session.Cursor().second), promptRow);
  EXPECT_EQ(session.Cursor(), promptCursor);
  EXPECT_TRUE(session.PenIsDefault());

  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(session.RowText(row));
  EXPECT_EQ(rows[24].substr(rows[24].size() - Prompt.size()), Prompt) << "the next prompt";
  for (int row = 0; row < 24; ++row) EXPECT_TRUE(IsResultLine(rows[row])) << rows[row];
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

TEST(Terminal, CtrlCAtThePromptEndsWith255) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send("\x03");
  EXPECT_EQ(session.WaitForExit(), 255);
  EXPECT_TRUE(session.WaitForText("^C"));
  ExpectModeRestored(session);
}

TEST(Terminal, AnExportShowsOnlyItsMessages) {
  char folder[] = "/tmp/norv-pty-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  PtyOptions options;
  options.workingDirectory = folder;
  PtySession session({NorvBinary(), "*"}, options);
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(),
            (std::vector<std::string>{"", ExportSendingText, ExportDoneText}));
  ExpectModeRestored(session);
  std::string command = std::string("rm -rf ") + folder;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

std::vector<std::string> PipedLines(const std::string& query) {
  std::vector<std::string> lines;
  std::istringstream in(RunPiped({NorvBinary(), query}).out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// An Esc typed before norv starts (`sleep 1; norv a`, Esc pressed during the sleep) is read at
// the first block entry, settled there as the Esc key, and ends the listing right after the
// next result line: with more results than a page, and with fewer.
class EscTypedAhead : public ::testing::TestWithParam<const char*> {};

TEST_P(EscTypedAhead, EndsTheListingAfterTheNextResultLine) {
  const std::vector<std::string> all = PipedLines(GetParam());
  ASSERT_GE(all.size(), 2u);
  ChildPipe start;
  PtySession session([&]() -> int {
    start.ReceiveInChild();
    ExecNorv({GetParam()});
  });
  session.Send("\x1b");
  // The terminal driver echoes it, as it would at a shell's prompt.
  ASSERT_TRUE(session.WaitForText("^["));
  start.Send("go");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"^[", all[0]}));
  ExpectModeRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Listings, EscTypedAhead, ::testing::Values("a", "maleny"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// Where the terminal reports no size (`stty rows 0 cols 0`), the window is LINES x COLUMNS, or
// else 80 x 24: a page fills the window, its first line on the top row, none scrolled away.
struct NoSizeCase {
  const char* name;
  std::vector<std::string> env;
  int columns, rows;  // the emulator's window
};

void PrintTo(const NoSizeCase& c, std::ostream* out) {
  *out << c.name;
}

class NoSizeReported : public ::testing::TestWithParam<NoSizeCase> {};

TEST_P(NoSizeReported, APageFillsTheWindow) {
  const NoSizeCase& c = GetParam();
  const std::vector<std::string> all = PipedLines("a");
  PtyOptions options;
  options.columns = options.rows = 0;
  options.screenColumns = c.columns;
  options.screenRows = c.rows;
  options.env = c.env;
  PtySession session({NorvBinary(), "a"}, options);
  ASSERT_TRUE(session.WaitForText(PromptText));
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_EQ(session.RowText(1), all[0].substr(0, size_t(c.columns)));
  const std::string bottom = session.RowText(c.rows);
  ASSERT_GE(bottom.size(), Prompt.size());
  EXPECT_EQ(bottom.substr(bottom.size() - Prompt.size()), Prompt);
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NoSizeReported,
    ::testing::Values(NoSizeCase{"TheVt100s", {"LINES=", "COLUMNS="}, 80, 24},
                      NoSizeCase{"TheEnvironments", {"LINES=12", "COLUMNS=40"}, 40, 12}),
    [](const ::testing::TestParamInfo<NoSizeCase>& info) { return std::string(info.param.name); });

// The window's cells in reading order, each row filled out with blanks to the window's width.
std::string WindowCells(const PtySession& session) {
  std::string cells;
  for (int row = 1; row <= session.Rows(); ++row) {
    std::string text = session.RowText(row);
    text.resize(size_t(session.Columns()), ' ');
    cells += text;
  }
  return cells;
}

// The cells of a page from the top row: `lines` each starting a row, the prompt after the last.
std::string PageCells(const std::vector<std::string>& all, size_t first, size_t count,
                      size_t width) {
  std::string cells;
  for (size_t i = first; i < first + count; ++i) {
    cells += all[i];
    if (i + 1 < first + count) cells.resize((cells.size() + width - 1) / width * width, ' ');
  }
  return cells + Prompt;
}

// In a 40 x 9 window every result line takes two rows: four of them fit with the prompt, and
// the first page shows four.
TEST(Terminal, ANarrowWindowShowsAsManyLinesAsFit) {
  const std::vector<std::string> all = PipedLines("mount");
  PtyOptions options;
  options.columns = 40;
  options.rows = 9;
  PtySession session({NorvBinary(), "mount"}, options);
  ASSERT_TRUE(session.WaitForText(PromptText));
  ASSERT_TRUE(session.WaitForQuiet());
  const std::string cells = WindowCells(session);
  const size_t first = cells.find(all[0]);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(first % 40, 0u) << "at the start of a row";
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(cells.find(all[i]), first + 40 * 2 * i) << all[i];
  EXPECT_EQ(cells.find(all[3] + Prompt), first + 40 * 6);
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

// Once the prompt is answered its cells are erased, the first blank too: a copy of the row
// gives the result line without a trailing blank, after Space and after Esc.
TEST(Terminal, AnAnsweredPromptLeavesNoTrailingBlank) {
  PtySession session({NorvBinary(), "eh"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  int lines = 0;
  for (int row = 1; row <= 25; ++row) {
    if (!IsResultLine(session.RowText(row))) continue;
    ++lines;
    EXPECT_EQ(session.CopiedRowText(row), session.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(lines, 24);
  ExpectModeRestored(session);
}

// A terminal that cuts its rows at a new width (libvterm, as xterm does), resized at a prompt:
// the page is drawn again from the program's own copy on the cleared window, from its first
// line, as many lines as fit with the prompt after the last; the rest begin the next page.
struct CutResize {
  const char* name;
  int columns, rows, newColumns, newRows;
  size_t lines;  // on the page drawn again
};

void PrintTo(const CutResize& c, std::ostream* out) {
  *out << c.name;
}

class ResizedOnACuttingTerminal : public ::testing::TestWithParam<CutResize> {};

TEST_P(ResizedOnACuttingTerminal, DrawsThePageAgainFromItsFirstLine) {
  const CutResize& c = GetParam();
  const std::vector<std::string> all = PipedLines("bi");
  PtyOptions options;
  options.columns = c.columns;
  options.rows = c.rows;
  PtySession session({NorvBinary(), "bi"}, options);
  ASSERT_TRUE(session.WaitForText("(Space"));
  ASSERT_TRUE(session.WaitForQuiet());
  session.Resize(c.newColumns, c.newRows);
  ASSERT_TRUE(session.WaitForQuiet());
  const size_t width = size_t(c.newColumns);
  const std::string page = PageCells(all, 0, c.lines, width);
  std::string cells = WindowCells(session);
  EXPECT_EQ(cells.substr(0, page.size()), page) << cells;
  EXPECT_EQ(cells.find_first_not_of(' ', page.size()), std::string::npos) << cells;
  // The next page begins with the first line that did not fit.
  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  cells = WindowCells(session);
  const size_t at = cells.find(all[c.lines]);
  ASSERT_NE(at, std::string::npos) << cells;
  EXPECT_EQ(at % width, 0u);
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedOnACuttingTerminal,
                         ::testing::Values(CutResize{"Narrower", 80, 24, 50, 24, 23},
                                           CutResize{"NarrowerAndLower", 80, 24, 40, 10, 5},
                                           CutResize{"Wider", 40, 24, 100, 24, 12},
                                           CutResize{"Lower", 80, 24, 80, 12, 12}),
                         [](const ::testing::TestParamInfo<CutResize>& info) {
                           return std::string(info.param.name);
                         });

// A slow link: the page and its prompt are still on the way when the window is made lower, so
// they arrive at the lower window and their first lines scroll away; the resize then reaches the
// program at its prompt, and the page is drawn again from its first line.
TEST(Terminal, AWindowMadeLowerWhileThePageIsOnTheWayShowsItFromItsFirstLine) {
  const std::vector<std::string> all = PipedLines("bi");
  PtyOptions options;
  options.rows = 24;
  PtySession session({NorvBinary(), "bi"}, options);
  session.HoldOutput();
  for (int i = 0; i < 500 && session.Output().find("(Space") == std::string::npos; ++i)
    session.Pump(10);
  ASSERT_NE(session.Output().find("(Space"), std::string::npos);
  session.Resize(80, 12);
  session.ReleaseOutput();
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_EQ(WindowCells(session).substr(0, 12 * 80),
            PageCells(all, 0, 12, 80) + std::string(14, ' '));
  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_EQ(WindowCells(session).substr(0, 12 * 80),
            PageCells(all, 12, 12, 80) + std::string(14, ' '));
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

// Ctrl-Z at a prompt that the window wrapped, a wider window meanwhile, and `fg`: the page is
// drawn again from its first line, whatever the shell wrote and the terminal did meanwhile.
TEST(Terminal, AContinueAtAWrappedPromptDrawsThePageAgain) {
  const std::vector<std::string> all = PipedLines("bi");
  PtyOptions options;
  options.columns = 40;
  options.rows = 24;
  PtySession session({NorvBinary(), "bi"}, options);
  ASSERT_TRUE(session.WaitForText("(Space"));
  ASSERT_TRUE(session.WaitForQuiet());
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForStopped());
  session.ShowOnScreen("\r\n[1]+  Stopped                 norv bi\r\n$ fg\r\nnorv bi\r\n");
  session.Resize(100, 24);
  kill(session.Pid(), SIGCONT);
  ASSERT_TRUE(session.WaitForQuiet());
  const std::string page = PageCells(all, 0, 12, 100);
  const std::string cells = WindowCells(session);
  EXPECT_EQ(cells.substr(0, page.size()), page) << cells;
  EXPECT_EQ(cells.find_first_not_of(' ', page.size()), std::string::npos) << cells;
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectModeRestored(session);
}

// A terminal that takes no escape sequence (TERM dumb, empty or unset): the listing pages there
// too, with the plain prompt text after each page's last line and not one escape byte, and the
// terminal's mode is as it was afterwards.
class OnADumbTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(OnADumbTerminal, ThePagesHaveThePlainPromptAndNoEscapeSequence) {
  const std::vector<std::string> all = PipedLines("bi");
  PtyOptions options;
  options.rows = 24;
  options.env = {GetParam()};
  PtySession session({NorvBinary(), "bi"}, options);
  ASSERT_TRUE(session.WaitForText(Prompt));
  ASSERT_TRUE(session.WaitForQuiet());
  // The first page fills the window, the prompt after its last line.
  std::vector<std::string> expected(all.begin(), all.begin() + 24);
  expected.back() += Prompt;
  EXPECT_EQ(session.ScreenLines(), expected);
  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  // The prompt erased with blanks, and the next page: the window holds lines 25 to 48, the
  // prompt after the last.
  expected.assign(all.begin() + 24, all.begin() + 48);
  expected.back() += Prompt;
  EXPECT_EQ(session.ScreenLines(), expected);
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Output().find('\x1b'), std::string::npos);
  ExpectModeRestored(session);
}

// The ways out at a prompt there: each leaves the terminal's mode as it was and writes no
// escape sequence on the way.
TEST_P(OnADumbTerminal, EveryWayOutAtAPromptRestoresTheModeWithoutAnEscape) {
  for (const int signal : {0, SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    PtyOptions options;
    options.env = {GetParam()};
    PtySession session({NorvBinary(), "bi"}, options);
    ASSERT_TRUE(session.WaitForText(Prompt));
    if (signal == 0) {
      session.Send("\x03");
    } else {
      kill(session.Pid(), signal);
    }
    EXPECT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Output().find('\x1b'), std::string::npos);
    ExpectModeRestored(session);
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, OnADumbTerminal, ::testing::Values("TERM=dumb", "TERM=", "TERM"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string term = info.param;
                           return term == "TERM=dumb" ? std::string("Dumb")
                                  : term == "TERM="   ? std::string("Empty")
                                                      : std::string("Unset");
                         });

}  // namespace
}  // namespace norv::testing
