// The terminal console drawing on a pseudo-terminal, read back through a real terminal emulator.
#include "console/terminal/terminal_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

using Script = std::function<void(TerminalConsole&)>;

// Runs script to its end; the emulator's cursor is where the console says its own is.
void RunToEnd(PtySession& session, ChildPipe& report) {
  std::optional<std::string> cursor = report.Receive(session);
  ASSERT_TRUE(cursor.has_value());
  ASSERT_EQ(session.WaitForExit(), 0);
  auto [column, row] = session.Cursor();
  EXPECT_EQ(*cursor, std::to_string(column) + "," + std::to_string(row));
}

// The console takes its cursor to start on the bottom row; the emulator's starts on the top
// row. Moving up to row 1 brings the two together (the terminal stops at the top), so that the
// rows the console counts are the screen's.
void FromTheTopRow(TerminalConsole& console) {
  console.MoveCursor(1, 1);
}

enum class Start { TopRow, BottomRow };  // where the emulator's cursor is when the script starts

Script ReportingCursor(ChildPipe& report, Script draw, Start start = Start::TopRow) {
  return [&report, draw, start](TerminalConsole& console) {
    if (start == Start::TopRow) FromTheTopRow(console);
    draw(console);
    console.Flush();
    report.Send(CursorText(console));
  };
}

TEST(Drawing, TextAndBoldCellsWithTheCursorAfterThem) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [](TerminalConsole& console) {
      console.WriteText("NORTH ");
      console.SetTextAttribute(DefaultAttribute | HighIntensity);
      console.WriteText("MALE");
      console.SetTextAttribute(DefaultAttribute);
      console.WriteText("NY...");
      console.NewLine();
      console.WriteText("next");
    }));
  });
  RunToEnd(session, report);
  EXPECT_EQ(session.HighlightedRow(1), "NORTH [MALE]NY...");
  EXPECT_EQ(session.RowText(2), "next");
  EXPECT_EQ(session.Cursor(), std::make_pair(5, 2));
}

// SGR goes out only when the attribute in effect changes: drawing in the same attribute again,
// or setting the attribute without drawing, sends none.
TEST(Drawing, SgrOnlyWhenTheAttributeInEffectChanges) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [](TerminalConsole& console) {
      console.WriteText("a");
      console.WriteText("b");
      console.SetTextAttribute(0x0F);
      console.WriteText("c");
      console.SetTextAttribute(0x1E);
      console.SetTextAttribute(0x0F);
      console.WriteText("d");
      console.ClearToLineEnd();
      console.SetTextAttribute(DefaultAttribute);
      console.NewLine();
      console.WriteText("e");
    }));
  });
  RunToEnd(session, report);
  std::vector<std::string> sgr;
  const std::string& output = session.Output();
  // Every ESC [ digits-and-semicolons m in the output, in order.
  for (size_t at = output.find("\x1b["); at != std::string::npos;
       at = output.find("\x1b[", at + 1)) {
    size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && output[end] == 'm')
      sgr.push_back(output.substr(at, end - at + 1));
  }
  // The first draw sets the attribute, as the terminal's is not known; the last reset is the
  // way out.
  EXPECT_EQ(sgr, (std::vector<std::string>{"\x1b[0m", "\x1b[0;1m", "\x1b[0m", "\x1b[0m"}));
  EXPECT_EQ(session.HighlightedRow(1), "ab[cd]");
}

struct ColourCase {
  uint8_t attribute;
  int foreground, background;  // palette index, -1 for the terminal's default
  bool bold;
};

TEST(Drawing, AttributesAsTheNearestAnsiColours) {
  const std::vector<ColourCase> cases = {
      {0x07, -1, -1, false}, {0x0F, -1, -1, true}, {0x1E, 3, 4, true}, {0x70, 0, 7, false},
      {0x04, 1, -1, false},  {0x01, 4, -1, false}, {0x4A, 2, 1, true}, {0x00, 0, -1, false},
  };
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [&](TerminalConsole& console) {
      for (const ColourCase& c : cases) {
        console.SetTextAttribute(c.attribute);
        console.WriteText("X");
      }
    }));
  });
  RunToEnd(session, report);
  for (size_t i = 0; i < cases.size(); ++i) {
    int column = static_cast<int>(i) + 1;
    SCOPED_TRACE("attribute " + std::to_string(cases[i].attribute));
    EXPECT_EQ(session.ForegroundIndex(column, 1), cases[i].foreground);
    EXPECT_EQ(session.BackgroundIndex(column, 1), cases[i].background);
    EXPECT_EQ(session.IsBold(column, 1), cases[i].bold);
  }
}

// A character in the last column moves the count on at once, as on the PC, and leaves the wrap
// to the terminal (which then knows that the row goes on below, for a copy or a reflow). What
// follows comes out where the count says: more text, a line end, a move or a clear, on a row in
// the middle and on the bottom row, where the wrap scrolls.
struct AfterTheLastColumn {
  const char* name;
  Start start;
  std::function<void(TerminalConsole&)> then;
  std::vector<std::string> screen;
};

void PrintTo(const AfterTheLastColumn& c, std::ostream* out) {
  *out << c.name;
}

class LastColumn : public ::testing::TestWithParam<AfterTheLastColumn> {};

TEST_P(LastColumn, LeavesTheWrapToTheTerminalAndTheCountExact) {
  const AfterTheLastColumn& c = GetParam();
  PtyOptions options;
  options.columns = 10;
  options.rows = 3;
  options.before = "top\r\n\r\n";
  ChildPipe report;
  PtySession session(
      [&] {
        return RunTerminalConsole(ReportingCursor(
            report,
            [&](TerminalConsole& console) {
              if (c.start == Start::TopRow) console.MoveCursor(1, 2);
              console.WriteText("0123456789");
              c.then(console);
            },
            c.start));
      },
      options);
  RunToEnd(session, report);
  EXPECT_EQ(session.ScreenLines(), c.screen);
}

void ThenText(TerminalConsole& console) {
  console.WriteText("ab");
}
void ThenLineEnd(TerminalConsole& console) {
  console.NewLine();
  console.WriteText("x");
}
void ThenMove(TerminalConsole& console) {
  console.MoveCursor(4, console.CursorRow());
  console.WriteText("x");
}
void ThenMoveUp(TerminalConsole& console) {
  console.MoveCursor(2, console.CursorRow() - 1);
  console.WriteText("x");
}
void ThenClear(TerminalConsole& console) {
  console.ClearToLineEnd();
  console.WriteText("x");
}
void ThenMoreRows(TerminalConsole& console) {
  console.WriteText("abcdefghijAB");
}

INSTANTIATE_TEST_SUITE_P(
    Follows, LastColumn,
    ::testing::Values(
        AfterTheLastColumn{"TextMidScreen", Start::TopRow, ThenText, {"top", "0123456789", "ab"}},
        AfterTheLastColumn{"LineEndMidScreen", Start::TopRow, ThenLineEnd, {"0123456789", "", "x"}},
        AfterTheLastColumn{"MoveMidScreen", Start::TopRow, ThenMove, {"top", "0123456789", "   x"}},
        AfterTheLastColumn{"MoveUpMidScreen", Start::TopRow, ThenMoveUp, {"top", "0x23456789"}},
        AfterTheLastColumn{"ClearMidScreen", Start::TopRow, ThenClear, {"top", "0123456789", "x"}},
        AfterTheLastColumn{
            "TextOnTheBottomRow", Start::BottomRow, ThenText, {"", "0123456789", "ab"}},
        AfterTheLastColumn{
            "LineEndOnTheBottomRow", Start::BottomRow, ThenLineEnd, {"0123456789", "", "x"}},
        AfterTheLastColumn{
            "MoveOnTheBottomRow", Start::BottomRow, ThenMove, {"", "0123456789", "   x"}},
        AfterTheLastColumn{
            "MoveUpOnTheBottomRow", Start::BottomRow, ThenMoveUp, {"", "0x23456789"}},
        AfterTheLastColumn{
            "ClearOnTheBottomRow", Start::BottomRow, ThenClear, {"", "0123456789", "x"}},
        AfterTheLastColumn{"RowsOnRowsOnTheBottomRow",
                           Start::BottomRow,
                           ThenMoreRows,
                           {"0123456789", "abcdefghij", "AB"}}),
    [](const ::testing::TestParamInfo<AfterTheLastColumn>& info) {
      return std::string(info.param.name);
    });

TEST(Drawing, NewLineScrollsOnTheBottomRowInTheCurrentAttribute) {
  PtyOptions options;
  options.rows = 4;
  options.before = "top\r\n\r\n\r\n";
  ChildPipe report;
  PtySession session(
      [&] {
        return RunTerminalConsole(ReportingCursor(
            report,
            [](TerminalConsole& console) {
              console.WriteText("bottom");
              console.SetTextAttribute(0x17);
              console.NewLine();
              console.SetTextAttribute(DefaultAttribute);
              console.WriteText("new");
            },
            Start::BottomRow));
      },
      options);
  RunToEnd(session, report);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"", "", "bottom", "new"}));
  EXPECT_EQ(session.Cursor(), std::make_pair(4, 4));
  EXPECT_EQ(session.BackgroundIndex(10, 4), 4) << "the new row is blank in blue";
}

TEST(Drawing, ClearToLineEndLeavesTheCursor) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [](TerminalConsole& console) {
      console.WriteText("abcdefgh");
      console.MoveCursor(3, 1);
      console.ClearToLineEnd();
      console.WriteText("Z");
    }));
  });
  RunToEnd(session, report);
  EXPECT_EQ(session.RowText(1), "abZ");
}

// Codes 7, 8, 10 and 13 act as bell, backspace, line feed and carriage return; backspace stops
// at the left edge.
TEST(Drawing, ControlCodesInText) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [](TerminalConsole& console) {
      console.WriteText("abc\bX\a\n");
      console.WriteText("y\rz\b\bw");
    }));
  });
  RunToEnd(session, report);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"abX", "w  y"}));
  EXPECT_EQ(session.Cursor(), std::make_pair(2, 2));
}

// Text never acts on the terminal: escape sequences, other controls and C1 controls (raw or
// in UTF-8) come out as one visible substitute each, and UTF-8 takes one column per character.
TEST(Drawing, TextNeverActsAsATerminalControl) {
  const std::string s = "\xEF\xBF\xBD";
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole(ReportingCursor(report, [](TerminalConsole& console) {
      console.WriteText(
          "a\x1b[31mb\x9b"
          "2Jc\xc2\x9b"
          "1Ad\x01"
          "e\x7f"
          "f\x1b]0;title\a");
      console.NewLine();
      console.WriteText("\xc3\x84\xc3\x96\xc3\x9c\xe2\x82\xac|");
    }));
  });
  RunToEnd(session, report);
  EXPECT_EQ(session.RowText(1),
            "a" + s + "[31mb" + s + "2Jc" + s + "1Ad" + s + "e" + s + "f" + s + "]0;title");
  EXPECT_EQ(session.ForegroundIndex(7, 1), -1) << "no colour was set";
  EXPECT_EQ(session.RowText(2), "\xc3\x84\xc3\x96\xc3\x9c\xe2\x82\xac|");
  EXPECT_EQ(session.Cursor(), std::make_pair(6, 2));
}

// Each character in the cells the terminal gives it: marks join the cell before them, wide
// characters take two (one that would start in the last column starts the next row), format
// controls are "?" and a mark with no cell before it is a substitute; the count stays the
// emulator's throughout (RunToEnd).
TEST(Drawing, CharactersTakeTheTerminalsCells) {
  const std::string s = "\xEF\xBF\xBD";
  const std::string wide = "\xe4\xb8\x80";  // U+4E00
  PtyOptions options;
  options.columns = 10;
  ChildPipe report;
  PtySession session(
      [&] {
        return RunTerminalConsole(ReportingCursor(report, [&](TerminalConsole& console) {
          console.WriteText("ke\xcc\x81\xe0\xa5\x81|");
          console.NewLine();
          console.WriteText(
              "\xe2\x80\x8e\xe2\x80\xae"
              "ab\xd8\x9c|");
          console.NewLine();
          console.WriteText("\xcc\x81|\xe2\xad\x90|");
          console.NewLine();
          console.WriteText("123456789" + wide + "|");
        }));
      },
      options);
  RunToEnd(session, report);
  EXPECT_EQ(session.RowText(1), "ke\xcc\x81\xe0\xa5\x81|");
  EXPECT_EQ(session.RowText(2), "??ab?|");
  EXPECT_EQ(session.RowText(3), s + "|\xe2\xad\x90|");
  EXPECT_EQ(session.RowText(4), "123456789");
  EXPECT_EQ(session.RowText(5), wide + "|");
  EXPECT_EQ(session.Cursor(), std::make_pair(4, 5));
}

struct Move {
  int column, row;      // given to MoveCursor
  int toColumn, toRow;  // where the cursor is then
};

// Moves inside the window go there (relative moves, from anywhere to anywhere); a column or
// row of 0 or outside the window leaves the cursor.
TEST(Drawing, MoveCursorInsideTheWindowOnly) {
  const std::vector<Move> moves = {
      {10, 5, 10, 5}, {3, 2, 3, 2},   {80, 25, 80, 25}, {1, 25, 1, 25}, {40, 1, 40, 1},
      {0, 5, 40, 1},  {5, 0, 40, 1},  {81, 5, 40, 1},   {5, 26, 40, 1}, {1, 1, 1, 1},
      {2, 1, 2, 1},   {255, 1, 2, 1}, {79, 24, 79, 24},
  };
  ChildPipe report, next;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      FromTheTopRow(console);
      for (const Move& move : moves) {
        console.MoveCursor(static_cast<uint8_t>(move.column), static_cast<uint8_t>(move.row));
        console.Flush();
        report.Send(CursorText(console));
        next.ReceiveInChild();
      }
    });
  });
  for (const Move& move : moves) {
    SCOPED_TRACE("MoveCursor(" + std::to_string(move.column) + ", " + std::to_string(move.row) +
                 ")");
    EXPECT_EQ(report.Receive(session),
              std::to_string(move.toColumn) + "," + std::to_string(move.toRow));
    ASSERT_TRUE(session.WaitForQuiet(50));
    EXPECT_EQ(session.Cursor(), std::make_pair(move.toColumn, move.toRow));
    next.Send("go");
  }
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Handing each character on as drawn changes nothing that is drawn.
TEST(Drawing, RetraceWaitGivesTheSameOutput) {
  auto run = [](bool retraceWait) {
    PtySession session([retraceWait] {
      return RunTerminalConsole([retraceWait](TerminalConsole& console) {
        console.SetRetraceWait(retraceWait);
        console.WriteText("Searching ( 0%)");
        console.NewLine();
        console.MoveCursor(1, console.CursorRow() - 1);
        console.ClearToLineEnd();
        console.SetTextAttribute(0x0F);
        console.WriteText("MALENY");
        console.SetTextAttribute(DefaultAttribute);
        console.WriteText("...... QLD  4552");
        console.NewLine();
      });
    });
    EXPECT_EQ(session.WaitForExit(), 0);
    return std::make_pair(session.Output(), session.HighlightedRow(1));
  };
  auto buffered = run(false);
  auto handedOn = run(true);
  EXPECT_EQ(buffered.first, handedOn.first);
  EXPECT_EQ(handedOn.second, "[MALENY]...... QLD  4552");
}

// What is drawn reaches the screen before the console waits for a key, without a Flush.
TEST(Drawing, OutputIsOnTheScreenBeforeAnyWait) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      console.WriteText("read a key");
      report.Send(std::to_string(console.ReadKeyCode()));
      console.NewLine();
      console.WriteText("idle");
      while (!console.KeyAvailable()) console.Idle();
      report.Send(std::to_string(console.ReadKeyCode()));
    });
  });
  ASSERT_TRUE(session.WaitForText("read a key"));
  session.Send("x");
  EXPECT_EQ(report.Receive(session), "120");
  ASSERT_TRUE(session.WaitForText("idle"));
  session.Send("y");
  EXPECT_EQ(report.Receive(session), "121");
  EXPECT_EQ(session.WaitForExit(), 0);
}

struct WindowCase {
  const char* name;
  int columns, rows;             // as the terminal reports them
  std::vector<std::string> env;  // LINES and COLUMNS
  std::string window;            // WindowColumns, WindowBottomRow
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowSize : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowSize, IsTheTerminalsUpTo255) {
  PtyOptions options;
  options.columns = GetParam().columns;
  options.rows = GetParam().rows;
  options.env = GetParam().env;
  ChildPipe report;
  PtySession session(
      [&] {
        return RunTerminalConsole([&](TerminalConsole& console) {
          report.Send(std::to_string(console.WindowColumns()) + "," +
                      std::to_string(console.WindowBottomRow()));
        });
      },
      options);
  EXPECT_EQ(report.Receive(session), GetParam().window);
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Where the terminal reports no size: LINES and COLUMNS, then the VT100's 80 x 24.
const std::vector<std::string> NoSizeInTheEnvironment = {"LINES=", "COLUMNS="};

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowSize,
    ::testing::Values(
        WindowCase{"Standard", 80, 25, NoSizeInTheEnvironment, "80,24"},
        WindowCase{"Large", 132, 50, NoSizeInTheEnvironment, "132,49"},
        WindowCase{"TooLarge", 300, 260, NoSizeInTheEnvironment, "255,254"},
        WindowCase{"OneRow", 40, 1, NoSizeInTheEnvironment, "40,0"},
        WindowCase{"NoneReported", 0, 0, NoSizeInTheEnvironment, "80,23"},
        WindowCase{"NoneReportedTheEnvironments", 0, 0, {"LINES=40", "COLUMNS=100"}, "100,39"},
        WindowCase{
            "NoneReportedTheEnvironmentsUpTo255", 0, 0, {"LINES=300", "COLUMNS=9999"}, "255,254"},
        WindowCase{"NoneReportedNoNumbers", 0, 0, {"LINES=0", "COLUMNS=wide"}, "80,23"},
        WindowCase{
            "ReportedBeforeTheEnvironments", 132, 50, {"LINES=40", "COLUMNS=100"}, "132,49"}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norv::testing
