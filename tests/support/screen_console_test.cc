/*
 * Checks the in-memory console against the rules of a PC text screen and of its keyboard script.
 * Drawing rules run as a table: each case draws on a fresh 5 x 3 window, then the rows, the cursor
 * and chosen cells are compared. Single tests cover window limits, reading back, failures and key
 * timing. A second parameterised suite puts each operation that takes a break through the same
 * steps, and the last tests fix when a break is noticed and how it is drawn.
 */
#include "tests/support/screen_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norv {
namespace {

using Lines = std::vector<std::string>;

struct CellCheck {
  uint8_t column;
  uint8_t row;
  char character;
  uint8_t attribute;
};

// One drawing on a 5 x 3 window: what the rows read, where the cursor ends, chosen cells.
struct DrawCase {
  const char* name;
  std::function<void(ScreenConsole&)> draw;
  Lines lines;
  uint8_t column;
  uint8_t row;
  // The default lets a case leave out cell checks when the rows and the cursor say enough.
  std::vector<CellCheck> cells = {};
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case by name; without
// it the parameter would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenDrawingTest : public testing::TestWithParam<DrawCase> {};

TEST_P(ScreenDrawingTest, RowsCursorAndCells) {
  const DrawCase& c = GetParam();
  ScreenConsole screen(5, 3);
  c.draw(screen);
  EXPECT_EQ(screen.Lines(), c.lines);
  EXPECT_EQ(screen.CursorColumn(), c.column);
  EXPECT_EQ(screen.CursorRow(), c.row);
  for (const CellCheck& cell : c.cells) {
    SCOPED_TRACE(testing::Message() << "cell " << int{cell.column} << "," << int{cell.row});
    EXPECT_EQ(screen.CellChar(cell.column, cell.row), cell.character);
    // uint8_t prints as a character, so both sides become int to make a failure show numbers.
    EXPECT_EQ(int{screen.CellAttribute(cell.column, cell.row)}, int{cell.attribute});
  }
}

// Fills each row of the 5 x 3 window without scrolling and leaves the cursor at column 2, row 3,
// so that the next line end must scroll.
void ThreeRows(ScreenConsole& s) {
  s.WriteText("a");
  s.NewLine();
  s.WriteText("b");
  s.NewLine();
  s.WriteText("c");
}

const DrawCase drawCases[] = {
    {"FreshScreenIsBlankInAttribute7",
     [](ScreenConsole&) {},
     {},
     1,
     1,
     {{1, 1, ' ', 0x07}, {5, 3, ' ', 0x07}}},
    {"TextLeavesCursorAfterIt", [](ScreenConsole& s) { s.WriteText("ab"); }, {"ab"}, 3, 1},
    {"LastColumnWrapsAtOnce", [](ScreenConsole& s) { s.WriteText("abcde"); }, {"abcde"}, 1, 2},
    {"WrapGoesOnOnNextRow",
     [](ScreenConsole& s) { s.WriteText("abcdefg"); },
     {"abcde", "fg"},
     3,
     2},
    {"WrapOnBottomRowScrolls",
     [](ScreenConsole& s) {
       s.WriteText("a");
       s.NewLine();
       s.WriteText("b");
       s.NewLine();
       // The fifth letter lands in the last column of the bottom row, so the wrap itself scrolls:
       // "a" is lost, and the cursor waits on an empty row 3.
       s.WriteText("cdefg");
     },
     {"b", "cdefg"},
     1,
     3},
    {"WrapScrollBlanksNewRowInCurrentAttribute",
     [](ScreenConsole& s) {
       s.MoveCursor(1, 3);
       // Set before the text, so the letters and the row blanked by the scroll are both 0x70,
       // while row 1, moved up from the untouched row 2, keeps 0x07.
       s.SetTextAttribute(0x70);
       s.WriteText("vwxyz");
     },
     {"", "vwxyz"},
     1,
     3,
     {{1, 1, ' ', 0x07}, {1, 2, 'v', 0x70}, {1, 3, ' ', 0x70}, {5, 3, ' ', 0x70}}},
    {"NewLineGoesToColumnOneOfNextRow",
     [](ScreenConsole& s) {
       s.WriteText("abc");
       s.NewLine();
       s.WriteText("d");
     },
     {"abc", "d"},
     2,
     2},
    {"NewLineOnBottomRowScrolls",
     [](ScreenConsole& s) {
       ThreeRows(s);
       s.NewLine();
     },
     {"b", "c"},
     1,
     3},
    {"ScrollBlanksNewRowInCurrentAttribute",
     [](ScreenConsole& s) {
       ThreeRows(s);
       // Changed only after the letters are drawn: "b" and "c" carry 0x07 up with them, and just
       // the new bottom row gets 0x1E.
       s.SetTextAttribute(0x1E);
       s.NewLine();
     },
     {"b", "c"},
     1,
     3,
     {{1, 1, 'b', 0x07}, {1, 2, 'c', 0x07}, {1, 3, ' ', 0x1E}, {5, 3, ' ', 0x1E}}},
    {"AttributePerCell",
     [](ScreenConsole& s) {
       s.SetTextAttribute(0x0F);
       s.WriteText("A");
       // Cells keep the attribute they were drawn with, so this change leaves "A" at 0x0F. Column
       // 4 is never drawn and still has the starting 0x07.
       s.SetTextAttribute(0x07);
       s.WriteText("B");
       s.SetTextAttribute(0x1F);
       s.WriteText("C");
     },
     {"ABC"},
     4,
     1,
     {{1, 1, 'A', 0x0F}, {2, 1, 'B', 0x07}, {3, 1, 'C', 0x1F}, {4, 1, ' ', 0x07}}},
    {"ClearToLineEndFromCursorInCurrentAttribute",
     [](ScreenConsole& s) {
       s.WriteText("abcd");
       s.NewLine();
       s.WriteText("e");
       // Back to column 2 of row 1, so the clear must spare "a" to the left and "e" below, and
       // must leave the cursor where it is.
       s.MoveCursor(2, 1);
       s.SetTextAttribute(0x4F);
       s.ClearToLineEnd();
     },
     {"a", "e"},
     2,
     1,
     {{1, 1, 'a', 0x07}, {2, 1, ' ', 0x4F}, {5, 1, ' ', 0x4F}, {1, 2, 'e', 0x07}}},
    {"ClearToLineEndAtColumnOneClearsRow",
     [](ScreenConsole& s) {
       ThreeRows(s);
       s.MoveCursor(1, 2);
       // Row 2 becomes empty but stays in the expected lines, because only empty rows below the
       // last text are dropped.
       s.ClearToLineEnd();
     },
     {"a", "", "c"},
     1,
     2},
    {"MoveCursorInsideWindow",
     [](ScreenConsole& s) {
       s.MoveCursor(3, 2);
       s.WriteText("x");
     },
     {"", "  x"},
     4,
     2},
    {"BellDrawsNothing", [](ScreenConsole& s) { s.WriteText("a\ab"); }, {"ab"}, 3, 1},
    {"BackspaceStepsLeftWithoutErasing",
     [](ScreenConsole& s) { s.WriteText("abc\b"); },
     {"abc"},
     3,
     1},
    {"BackspaceThenTextOverwrites", [](ScreenConsole& s) { s.WriteText("abc\bX"); }, {"abX"}, 4, 1},
    {"BackspaceStopsAtColumnOne", [](ScreenConsole& s) { s.WriteText("\b\bA"); }, {"A"}, 2, 1},
    {"BackspaceAfterWrapStaysOnNewRow",
     [](ScreenConsole& s) { s.WriteText("abcde\b"); },
     {"abcde"},
     1,
     2},
    {"LineFeedKeepsColumn", [](ScreenConsole& s) { s.WriteText("ab\ncd"); }, {"ab", "  cd"}, 5, 2},
    {"LineFeedOnBottomRowScrolls",
     [](ScreenConsole& s) {
       s.MoveCursor(3, 3);
       // "x" leaves the cursor in column 4. The line feed scrolls and keeps that column, so "y"
       // lands at column 4 of the new bottom row and the cursor ends in column 5.
       s.WriteText("x\ny");
     },
     {"", "  x", "   y"},
     5,
     3},
    {"CarriageReturnGoesToColumnOne",
     [](ScreenConsole& s) { s.WriteText("abc\rX"); },
     {"Xbc"},
     2,
     1},
    {"CarriageReturnLineFeedStartsNextRow",
     [](ScreenConsole& s) { s.WriteText("ab\r\ncd"); },
     {"ab", "cd"},
     3,
     2},
};

INSTANTIATE_TEST_SUITE_P(PcConsoleRules, ScreenDrawingTest, testing::ValuesIn(drawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                           // GoogleTest builds the test name from this, so each case name must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// MoveCursor from column 2, row 2 of a 5 x 3 window.
struct MoveCase {
  uint8_t column;
  uint8_t row;
  bool moves;
};

TEST(ScreenConsoleMoveCursor, IgnoresColumnOrRowOfZeroOrOutsideWindow) {
  // The refused targets are 0, one past each edge (6 and 4) and 255, each with the other
  // coordinate valid, so that both coordinates are tested separately. The cast of -1 also arrives
  // as 255.
  const MoveCase cases[] = {
      {1, 1, true},    {5, 3, true},    {4, 1, true},  {0, 2, false},
      {2, 0, false},   {0, 0, false},   {6, 2, false}, {2, 4, false},
      {255, 2, false}, {2, 255, false}, {6, 4, false}, {static_cast<uint8_t>(-1), 1, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << int{c.column} << "," << int{c.row});
    ScreenConsole screen(5, 3);
    // Starting away from column 1, row 1 tells an ignored move apart from one that resets the
    // cursor.
    screen.MoveCursor(2, 2);
    screen.MoveCursor(c.column, c.row);
    EXPECT_EQ(screen.CursorColumn(), c.moves ? c.column : 2);
    EXPECT_EQ(screen.CursorRow(), c.moves ? c.row : 2);
  }
}

TEST(ScreenConsoleWindow, DefaultIs80By25AndWrapsAfterColumn80) {
  ScreenConsole screen;
  EXPECT_EQ(screen.WindowColumns(), 80);
  EXPECT_EQ(screen.WindowBottomRow(), 24);
  // 79 characters stop just short of the wrap, with the cursor on column 80; the next one fills
  // that cell and moves the cursor to row 2 at once.
  screen.WriteText(std::string(79, 'x'));
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.WriteText("y");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CellChar(80, 1), 'y');
}

TEST(ScreenConsoleWindow, RefusesEmptyWindowAndCellsOutsideIt) {
  EXPECT_THROW(ScreenConsole(0, 25), std::invalid_argument);
  EXPECT_THROW(ScreenConsole(80, 0), std::invalid_argument);
  ScreenConsole screen(5, 3);
  EXPECT_THROW(screen.CellChar(0, 1), std::out_of_range);
  EXPECT_THROW(screen.CellAttribute(6, 1), std::out_of_range);
  EXPECT_THROW(screen.RowText(4), std::out_of_range);
}

TEST(ScreenConsoleReading, RowTextTrimsOnlyTrailingBlanksAndLinesDropOnlyEmptyBottomRows) {
  ScreenConsole screen(10, 4);
  // Row 1 stays empty above the text, so Lines must keep it while dropping the empty rows 3 and 4.
  screen.MoveCursor(1, 2);
  screen.WriteText("  a b  ");
  EXPECT_EQ(screen.RowText(2), "  a b");
  EXPECT_EQ(screen.Lines(), (Lines{"", "  a b"}));
}

TEST(ScreenConsoleReading, HighlightedTextBracketsEachHighIntensityRun) {
  ScreenConsole screen(30, 3);
  screen.SetTextAttribute(0x0F);
  screen.WriteText("MALE");
  screen.SetTextAttribute(0x07);
  screen.WriteText("NY......");
  screen.SetTextAttribute(0x0F);
  screen.WriteText("QLD");
  // A bold clear to the right edge is blank cells only: nothing to bracket.
  screen.ClearToLineEnd();
  EXPECT_EQ(screen.HighlightedText(1), "[MALE]NY......[QLD]");
  EXPECT_TRUE(screen.IsHighIntensity(1, 1));
  EXPECT_FALSE(screen.IsHighIntensity(5, 1));
  // Any attribute with bit 3 is high intensity, whatever its colours.
  screen.MoveCursor(1, 2);
  // Bit 3 has the value 0x08: 0x1E contains it and 0x17 does not, so the bracket closes between
  // "B" and "C".
  screen.SetTextAttribute(0x1E);
  screen.WriteText("AB");
  screen.SetTextAttribute(0x17);
  screen.WriteText("C");
  EXPECT_EQ(screen.HighlightedText(2), "[AB]C");
}

TEST(ScreenConsoleOutput, CountsBellsAndRecordsFailuresAsDrawnLines) {
  ScreenConsole screen(30, 3);
  // The bells move nothing, so the first failure message still starts at column 1 of row 1.
  screen.WriteText("\a\a");
  EXPECT_EQ(screen.Bells(), 2);
  screen.WriteFailure("Cannot create data.txt");
  screen.WriteFailure("Error writing file");
  EXPECT_EQ(screen.Failures(), (Lines{"Cannot create data.txt", "Error writing file"}));
  EXPECT_EQ(screen.Lines(), (Lines{"Cannot create data.txt", "Error writing file"}));
  // Each message ends with its own line end, so two messages leave the cursor on row 3.
  EXPECT_EQ(screen.CursorRow(), 3);
}

TEST(ScreenConsoleOutput, RetraceWaitIsKeptAndChangesNothingDrawn) {
  ScreenConsole without(5, 3);
  ScreenConsole with(5, 3);
  with.SetRetraceWait(true);
  EXPECT_TRUE(with.RetraceWait());
  EXPECT_FALSE(without.RetraceWait());
  for (ScreenConsole* screen : {&without, &with}) {
    screen->SetTextAttribute(0x0F);
    // Eight characters on a five-column window make the comparison cover a wrap as well as plain
    // drawing.
    screen->WriteText("abcdefgh");
    screen->NewLine();
  }
  EXPECT_EQ(with.Lines(), without.Lines());
  for (uint8_t row = 1; row <= 3; ++row)
    EXPECT_EQ(with.HighlightedText(row), without.HighlightedText(row));
}

TEST(ScreenConsoleOutput, InteractiveUntilTestSaysOtherwise) {
  ScreenConsole screen;
  EXPECT_TRUE(screen.IsInteractive());
  screen.SetInteractive(false);
  EXPECT_FALSE(screen.IsInteractive());
}

TEST(ScreenConsoleKeyboard, KeyArrivesAtItsPollAndKeyAvailableConsumesNothing) {
  ScreenConsole screen;
  // Polls 1 and 2 find nothing, and polls 3 and 4 both see the key because looking does not remove
  // it. The read is poll 5 and the last look is poll 6.
  screen.TypeKey('a', 3);
  EXPECT_FALSE(screen.KeyAvailable());
  EXPECT_FALSE(screen.KeyAvailable());
  EXPECT_TRUE(screen.KeyAvailable());
  EXPECT_TRUE(screen.KeyAvailable());
  EXPECT_EQ(screen.ReadKeyCode(), 'a');
  EXPECT_FALSE(screen.KeyAvailable());
  EXPECT_EQ(screen.Polls(), 6);
}

TEST(ScreenConsoleKeyboard, ReadKeyCodeWaitsUntilNextKeyArrives) {
  ScreenConsole screen;
  screen.TypeKey('q', 10);
  // The read counts as poll 1, finds nothing waiting and moves the count straight to 10.
  EXPECT_EQ(screen.ReadKeyCode(), 'q');
  EXPECT_EQ(screen.Polls(), 10);
}

TEST(ScreenConsoleKeyboard, KeysComeInOrderOfArrivalThenOfTyping) {
  ScreenConsole screen;
  // Typed out of order on purpose: the expected order is "ab" (poll 0), the pair 0 and 72 (poll
  // 2), then "c" and "d" (poll 5), which keep their typing order although others were typed
  // between them.
  screen.TypeKey('c', 5);
  screen.TypeKeys("ab");
  screen.TypeKey('d', 5);
  screen.TypeExtendedKey(72, 2);
  std::string read;
  for (int i = 0; i < 6; ++i) read += static_cast<char>(screen.ReadKeyCode());
  // The length 6 is needed because the text holds a zero byte, which would otherwise end it after
  // "ab". The literal is split after \x48 (72) because "c" and "d" are hex digits and would be
  // read as part of the escape.
  EXPECT_EQ(read, std::string("ab\0\x48"
                              "cd",
                              6));
}

TEST(ScreenConsoleKeyboard, ScriptRunningOutThrowsInsteadOfHanging) {
  ScreenConsole screen;
  EXPECT_THROW(screen.ReadKeyCode(), std::logic_error);
  // The exception does not spoil the console: a key typed afterwards is read normally, and the
  // script then runs out again.
  screen.TypeKey(' ');
  EXPECT_EQ(screen.ReadKeyCode(), ' ');
  EXPECT_THROW(screen.ReadKeyCode(), std::logic_error);
}

TEST(ScreenConsoleKeyboard, IdleIsCountedAndIsNoPoll) {
  ScreenConsole screen;
  // A key still to come keeps Idle from throwing. It is due at poll 1, so the last check finds it
  // only if the three idle calls left the count at 0.
  screen.TypeKey('a', 1);
  screen.Idle();
  screen.Idle();
  screen.Idle();
  EXPECT_EQ(screen.IdleCalls(), 3);
  EXPECT_EQ(screen.Polls(), 0);
  EXPECT_TRUE(screen.KeyAvailable());
}

// Each operation that takes a noted Ctrl-Break.
struct BreakCase {
  const char* name;
  std::function<void(ScreenConsole&)> operation;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(ScreenBreakTest, DiscardsWaitingKeysDrawsCaretCAndThrows) {
  ScreenConsole screen(10, 3);
  // Written before the break is scripted, because a break at poll 0 is noted at once and this call
  // would take it.
  screen.WriteText("ab");
  screen.TypeKeys("xy");
  screen.TypeBreak();
  EXPECT_TRUE(screen.KeyAvailable());
  EXPECT_THROW(GetParam().operation(screen), BreakPressed);
  EXPECT_EQ(screen.Lines(), (Lines{"ab^C"}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
  // False shows that "x" and "y" went with the break; they were due at poll 0 and would still be
  // waiting otherwise.
  EXPECT_FALSE(screen.KeyAvailable());
  // The break is taken once: the console draws normally again.
  screen.WriteText("z");
  EXPECT_EQ(screen.Lines(), (Lines{"ab^C", "z"}));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenConsoleBreak, ScreenBreakTest,
    testing::Values(BreakCase{"WriteText", [](ScreenConsole& s) { s.WriteText("lost"); }},
                    BreakCase{"NewLine", [](ScreenConsole& s) { s.NewLine(); }},
                    BreakCase{"ReadKeyCode", [](ScreenConsole& s) { s.ReadKeyCode(); }}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(ScreenConsoleBreak, NotedAtItsPollAndNotTakenByOtherOperations) {
  ScreenConsole screen(10, 3);
  screen.TypeBreak(2);
  // The count is still 0, so the break due at poll 2 does not stop this text.
  screen.WriteText("ok");
  EXPECT_FALSE(screen.KeyAvailable());
  EXPECT_TRUE(screen.KeyAvailable());
  // Neither this call nor MoveCursor takes the noted break. It waits for the next WriteText, whose
  // "^C" then overwrites "ok" from column 1.
  screen.ClearToLineEnd();
  screen.MoveCursor(1, 1);
  EXPECT_THROW(screen.WriteText("lost"), BreakPressed);
  EXPECT_EQ(screen.Lines(), (Lines{"^C"}));
}

TEST(ScreenConsoleBreak, EndsAReadThatIsWaitingForALaterKey) {
  ScreenConsole screen(10, 3);
  // The key is typed first but due later, so the read must choose by poll and not by typing order.
  screen.TypeKey('a', 6);
  screen.TypeBreak(4);
  EXPECT_THROW(screen.ReadKeyCode(), BreakPressed);
  EXPECT_EQ(screen.Polls(), 4);
  EXPECT_EQ(screen.Lines(), (Lines{"^C"}));
}

TEST(ScreenConsoleBreak, CaretCOnBottomRowScrolls) {
  ScreenConsole screen(10, 2);
  screen.MoveCursor(1, 2);
  screen.WriteText("ab");
  screen.TypeBreak();
  // "^C" follows "ab" on the bottom row and its line end scrolls, so the text ends up on row 1
  // with the cursor still on row 2.
  EXPECT_THROW(screen.NewLine(), BreakPressed);
  EXPECT_EQ(screen.Lines(), (Lines{"ab^C"}));
  EXPECT_EQ(screen.CursorRow(), 2);
}

}  // namespace
}  // namespace norv
