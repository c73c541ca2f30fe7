// The Windows console face against a real console: each test draws into a fresh 20 x 5 screen
// buffer and reads its cells back, and feeds the console's input buffer with input records.
// It needs a console, so ctest does not run it: tests/windows/console_in_wine.sh runs it in
// wine's console inside tmux. Wine's console never sends WINDOW_BUFFER_SIZE_EVENT itself; the
// resize test writes the event into the input buffer as Windows would. Wine's
// GenerateConsoleCtrlEvent fails, so the control handler is not tested here: wine delivers the
// terminal's Ctrl-C as a control event, and the whole-program Ctrl-C test goes through it.
#include "console/windows/windows_console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "console/plain/output_code_page.h"

namespace norv {
namespace {

constexpr SHORT Columns = 20, Rows = 5;

HANDLE OpenInput() {
  return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

INPUT_RECORD Key(WORD virtualKey, char character, DWORD modifiers = 0, bool down = true,
                 WORD scanCode = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.wVirtualScanCode = scanCode;
  record.Event.KeyEvent.uChar.AsciiChar = character;
  record.Event.KeyEvent.dwControlKeyState = modifiers;
  return record;
}

INPUT_RECORD Event(WORD type) {
  INPUT_RECORD record{};
  record.EventType = type;
  return record;
}

class WindowsConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE) << "needs a console";
    SMALL_RECT window{0, 0, Columns - 1, Rows - 1};
    ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window));
    ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{Columns, Rows}));
    DWORD written;
    FillConsoleOutputAttribute(buffer_, 0x07, Columns * Rows, COORD{0, 0}, &written);
    keys_ = OpenInput();
    FlushConsoleInputBuffer(keys_);
    // A mode of each test's own, so that a console that gave back nothing cannot pass for one
    // that gave back what an earlier test left.
    ASSERT_TRUE(SetConsoleMode(keys_, modeBefore_));
  }
  void TearDown() override {
    console_.reset();
    CloseHandle(keys_);
    CloseHandle(buffer_);
  }

  WindowsConsole& Start(COORD cursor = {0, 0}) {
    SetConsoleCursorPosition(buffer_, cursor);
    console_ = std::make_unique<WindowsConsole>(buffer_, OpenInput());
    return *console_;
  }
  void Type(const std::vector<INPUT_RECORD>& records) {
    DWORD written;
    WriteConsoleInputA(keys_, records.data(), DWORD(records.size()), &written);
  }
  std::string Row(int row) {
    std::string text(Columns, '?');
    DWORD read;
    ReadConsoleOutputCharacterA(buffer_, text.data(), Columns, COORD{0, SHORT(row - 1)}, &read);
    return text;
  }
  WORD Attribute(int column, int row) {
    WORD attribute = 0;
    DWORD read;
    ReadConsoleOutputAttribute(buffer_, &attribute, 1, COORD{SHORT(column - 1), SHORT(row - 1)},
                               &read);
    return attribute;
  }
  std::vector<int> ReadAll(WindowsConsole& console) {
    std::vector<int> codes;
    while (console.KeyAvailable()) codes.push_back(console.ReadKeyCode());
    return codes;
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  HANDLE keys_ = INVALID_HANDLE_VALUE;
  // A cooked console's input mode: processed, line and echo input, insert and quick edit.
  DWORD modeBefore_ = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                      ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
  std::unique_ptr<WindowsConsole> console_;
};

std::string Pad(std::string text) {
  text.resize(Columns, ' ');
  return text;
}

TEST_F(WindowsConsoleTest, StartsAtTheCursorWithTheAttributeUnderItBackgroundKept) {
  // Yellow on bright blue (`color 9e`): bit 7 is the background's intensity, kept; and the
  // attribute's upper bits are kept for every cell drawn, but for the DBCS one of the cell.
  const WORD under = 0x9E | COMMON_LVB_UNDERSCORE | COMMON_LVB_LEADING_BYTE;
  DWORD written;
  FillConsoleOutputAttribute(buffer_, under, 1, COORD{3, 2}, &written);
  WindowsConsole& console = Start(COORD{3, 2});
  EXPECT_EQ(console.CursorColumn(), 4);
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.TextAttribute(), 0x9E);
  EXPECT_EQ(console.WindowBottomRow(), Rows - 1);
  EXPECT_EQ(console.WindowColumns(), Columns);

  console.SetTextAttribute(console.TextAttribute() & ~HighIntensity);
  console.WriteText("ab");
  EXPECT_EQ(Attribute(4, 3), 0x96 | COMMON_LVB_UNDERSCORE) << "dark yellow on bright blue";
  console.ClearToLineEnd();
  EXPECT_EQ(Attribute(Columns, 3), 0x96 | COMMON_LVB_UNDERSCORE);
}

TEST_F(WindowsConsoleTest, DrawsInTheCurrentAttributeAndWrapsAtOnceInTheLastColumn) {
  WindowsConsole& console = Start();
  console.SetTextAttribute(0x1F);
  console.WriteText("abc");
  EXPECT_EQ(Row(1), Pad("abc"));
  EXPECT_EQ(Attribute(1, 1), 0x1F);
  EXPECT_EQ(Attribute(4, 1), 0x07) << "nothing drawn after the text";
  EXPECT_EQ(console.CursorColumn(), 4);
  console.WriteText(std::string(17, 'x'));
  EXPECT_EQ(console.CursorColumn(), 1) << "on from the last column at once";
  EXPECT_EQ(console.CursorRow(), 2);
  console.WriteText("yz");
  EXPECT_EQ(Row(2), Pad("yz"));
}

TEST_F(WindowsConsoleTest, ALineEndOnTheBottomRowScrollsWithTheNewRowInTheCurrentAttribute) {
  WindowsConsole& console = Start();
  for (char c : std::string("12345")) {
    console.WriteText(std::string(1, c));
    if (c != '5') console.NewLine();
  }
  console.SetTextAttribute(0x2A);
  console.NewLine();
  EXPECT_EQ(Row(1), Pad("2"));
  EXPECT_EQ(Row(4), Pad("5"));
  EXPECT_EQ(Row(5), Pad(""));
  EXPECT_EQ(Attribute(1, 5), 0x2A);
  EXPECT_EQ(Attribute(Columns, 5), 0x2A);
  EXPECT_EQ(console.CursorRow(), Rows);
  EXPECT_EQ(console.CursorColumn(), 1);
  // A wrap from the last column of the bottom row scrolls the same way.
  console.WriteText(std::string(Columns, 'w'));
  EXPECT_EQ(Row(4), std::string(Columns, 'w'));
  EXPECT_EQ(Row(1), Pad("3"));
}

TEST_F(WindowsConsoleTest, WithoutProcessedOutputTheBottomRowScrollsAsWell) {
  // A line feed written to a console without processed output would be drawn as a character.
  ASSERT_TRUE(SetConsoleMode(buffer_, ENABLE_WRAP_AT_EOL_OUTPUT));
  WindowsConsole& console = Start();
  for (char c : std::string("12345")) {
    console.WriteText(std::string(1, c));
    console.NewLine();
  }
  console.WriteText("6");
  EXPECT_EQ(Row(1), Pad("2"));
  EXPECT_EQ(Row(4), Pad("5"));
  EXPECT_EQ(Row(5), Pad("6"));
  EXPECT_EQ(console.CursorRow(), Rows);
}

TEST_F(WindowsConsoleTest, WhereTheBufferGoesOnBelowTheWindowTheWindowMovesDown) {
  // As in a console with history: the buffer twice the window's height, the window at its top.
  ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{Columns, 2 * Rows}));
  WindowsConsole& console = Start();
  for (char c : std::string("12345")) {
    console.WriteText(std::string(1, c));
    console.NewLine();
  }
  console.WriteText("6");
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(buffer_, &info);
  EXPECT_EQ(info.srWindow.Top, 1);
  EXPECT_EQ(info.srWindow.Bottom, Rows);
  EXPECT_EQ(info.srWindow.Right, Columns - 1);
  EXPECT_EQ(Row(1), Pad("1")) << "the row that left the window stays in the buffer";
  EXPECT_EQ(Row(Rows + 1), Pad("6"));
  EXPECT_EQ(console.CursorRow(), Rows);
  console.MoveCursor(1, 1);
  console.WriteText("t");
  EXPECT_EQ(Row(2), Pad("t")) << "rows are counted from the window's new top";
}

TEST_F(WindowsConsoleTest, AtTheEndOfALongBufferTheConsoleScrollsAndTheHistoryStays) {
  // A console with 300 rows of history, the window on its last 5, the cursor on the last row.
  constexpr SHORT BufferRows = 300;
  ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{Columns, BufferRows}));
  SMALL_RECT window{0, BufferRows - Rows, Columns - 1, BufferRows - 1};
  ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window));
  DWORD written;
  FillConsoleOutputAttribute(buffer_, 0x07, Columns * BufferRows, COORD{0, 0}, &written);
  for (SHORT row = 0; row < BufferRows; ++row) {
    const std::string text = "history " + std::to_string(row);
    WriteConsoleOutputCharacterA(buffer_, text.data(), DWORD(text.size()), COORD{0, row}, &written);
  }
  WindowsConsole& console = Start(COORD{0, BufferRows - 1});
  ASSERT_EQ(console.CursorRow(), Rows);
  console.SetTextAttribute(0x1F);
  console.NewLine();
  for (int line = 1; line <= 7; ++line) {
    console.WriteText("line " + std::to_string(line));
    console.NewLine();
  }
  console.WriteText(std::string(Columns, 'w'));  // a wrap from the last column scrolls too

  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(buffer_, &info);
  EXPECT_EQ(info.srWindow.Top, BufferRows - Rows) << "the window stays at the buffer's end";
  EXPECT_EQ(info.srWindow.Bottom, BufferRows - 1);
  // Nine line ends: every row of history moved up by nine, none lost but the first nine.
  EXPECT_EQ(Row(1), Pad("history 9"));
  EXPECT_EQ(Row(BufferRows - 10), Pad("history 298"));
  EXPECT_EQ(Row(BufferRows - 9), Pad("history 299"));
  EXPECT_EQ(Attribute(1, BufferRows - 9), 0x07);
  for (int line = 1; line <= 7; ++line) {
    EXPECT_EQ(Row(BufferRows - 9 + line), Pad("line " + std::to_string(line)));
  }
  EXPECT_EQ(Row(BufferRows - 1), std::string(Columns, 'w'));
  EXPECT_EQ(Row(BufferRows), Pad("")) << "the new row blank";
  EXPECT_EQ(Attribute(1, BufferRows), 0x1F) << "in the current attribute";
  EXPECT_EQ(Attribute(Columns, BufferRows), 0x1F);
  EXPECT_EQ(console.CursorRow(), Rows);
  EXPECT_EQ(console.CursorColumn(), 1);
  console.WriteText("end");
  EXPECT_EQ(Row(BufferRows), Pad("end"));
  GetConsoleScreenBufferInfo(buffer_, &info);
  EXPECT_EQ(info.dwCursorPosition.X, 3);
  EXPECT_EQ(info.dwCursorPosition.Y, BufferRows - 1);
}

TEST_F(WindowsConsoleTest, ControlCodesMoveTheCursorAsOnThePc) {
  WindowsConsole& console = Start();
  console.WriteText("ab\b\bX\b\b\bY");  // backspace stops at column 1
  EXPECT_EQ(Row(1), Pad("Yb"));
  console.WriteText("\rZ\ncd");  // line feed keeps the column
  EXPECT_EQ(Row(1), Pad("Zb"));
  EXPECT_EQ(Row(2), Pad(" cd"));
  console.WriteText(std::string("\x1b[1m\x01", 5));
  EXPECT_EQ(Row(2).substr(4, 5).find('\x1b'), std::string::npos) << "no control reaches a cell";
}

TEST_F(WindowsConsoleTest, ClearToLineEndBlanksToTheWindowEdgeInTheCurrentAttribute) {
  WindowsConsole& console = Start();
  console.WriteText(std::string(Columns - 1, 'q'));
  console.MoveCursor(5, 1);
  console.SetTextAttribute(0x4F);
  console.ClearToLineEnd();
  EXPECT_EQ(Row(1), Pad("qqqq"));
  EXPECT_EQ(Attribute(5, 1), 0x4F);
  EXPECT_EQ(Attribute(Columns, 1), 0x4F);
  EXPECT_EQ(Attribute(4, 1), 0x07);
  EXPECT_EQ(console.CursorColumn(), 5);
}

TEST_F(WindowsConsoleTest, MovesOnlyInsideTheWindow) {
  WindowsConsole& console = Start();
  struct Move {
    uint8_t column, row;
    bool moves;
  };
  for (Move move : {Move{0, 1, false}, Move{1, 0, false}, Move{Columns + 1, 1, false},
                    Move{1, Rows + 1, false}, Move{Columns, Rows, true}, Move{2, 3, true}}) {
    const uint8_t column = console.CursorColumn(), row = console.CursorRow();
    console.MoveCursor(move.column, move.row);
    EXPECT_EQ(console.CursorColumn(), move.moves ? move.column : column);
    EXPECT_EQ(console.CursorRow(), move.moves ? move.row : row);
  }
  console.WriteText("m");
  EXPECT_EQ(Row(3), Pad(" m"));
}

TEST_F(WindowsConsoleTest, KeysComeAsPcCodesAndOtherEventsAreNotKeys) {
  WindowsConsole& console = Start();
  Type({Key(VK_SPACE, ' '), Key(VK_SPACE, ' ', 0, false), Key(VK_SHIFT, 0, SHIFT_PRESSED),
        Event(MOUSE_EVENT), Event(FOCUS_EVENT), Event(MENU_EVENT), Key(VK_UP, 0),
        Key('D', 'd', LEFT_ALT_PRESSED, true, 32), Key(VK_ESCAPE, 27), Key(VK_F12, 0),
        Key(VK_MENU, 0, LEFT_ALT_PRESSED)});
  EXPECT_EQ(ReadAll(console), (std::vector<int>{32, 0, 72, 0, 32, 27, 0, 134}));
  Type({Event(MOUSE_EVENT), Key('A', 'a', 0, false)});
  EXPECT_FALSE(console.KeyAvailable());
}

TEST_F(WindowsConsoleTest, KeyAvailableConsumesNothing) {
  WindowsConsole& console = Start();
  EXPECT_FALSE(console.KeyAvailable());
  Type({Key('X', 'x')});
  EXPECT_TRUE(console.KeyAvailable());
  EXPECT_TRUE(console.KeyAvailable());
  EXPECT_EQ(console.ReadKeyCode(), 'x');
  EXPECT_FALSE(console.KeyAvailable());
}

TEST_F(WindowsConsoleTest, CtrlCCountsAsAKeyThenDrawsCaretCDiscardsTheKeysAndThrows) {
  WindowsConsole& console = Start();
  console.WriteText("ab");
  Type({Key('C', 3, LEFT_CTRL_PRESSED), Key('Q', 'q')});
  EXPECT_TRUE(console.KeyAvailable());
  EXPECT_THROW(console.WriteText("never"), BreakPressed);
  EXPECT_EQ(Row(1), Pad("ab^C"));
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_FALSE(console.KeyAvailable()) << "the keys typed before it are gone";
}

TEST_F(WindowsConsoleTest, CtrlCAtAWaitEndsTheRead) {
  WindowsConsole& console = Start();
  Type({Key('C', 3, LEFT_CTRL_PRESSED)});
  EXPECT_THROW(console.ReadKeyCode(), BreakPressed);
  EXPECT_EQ(Row(1), Pad("^C"));
}

// A Ctrl-C that came as a key after the last look at the keys (the last progress update of an
// export, say): the end of the run finds it, draws "^C" and throws, and the console's input
// holds no key of it for the shell.
TEST_F(WindowsConsoleTest, ACtrlCWaitingAsAKeyIsActedOnAtTheEndOfTheRun) {
  WindowsConsole& console = Start();
  console.WriteText("Done!");
  Type({Key('A', 'a'), Key('C', 3, LEFT_CTRL_PRESSED)});
  EXPECT_THROW(console.ActOnWaitingBreak(), BreakPressed);
  EXPECT_EQ(Row(1), Pad("Done!^C"));
  DWORD waiting = 1;
  ASSERT_TRUE(GetNumberOfConsoleInputEvents(keys_, &waiting));
  EXPECT_EQ(waiting, 0u) << "no key of the run is left for the shell";
}

TEST_F(WindowsConsoleTest, WithNoBreakWaitingTheEndOfTheRunLeavesTheKeysForTheShell) {
  WindowsConsole& console = Start();
  Type({Key('A', 'a'), Key('B', 'b')});
  EXPECT_NO_THROW(console.ActOnWaitingBreak());
  DWORD waiting = 0;
  ASSERT_TRUE(GetNumberOfConsoleInputEvents(keys_, &waiting));
  EXPECT_EQ(waiting, 2u) << "the keys typed ahead stay in the console's input";
  EXPECT_EQ(Row(1), Pad(""));
}

// The text is UTF-8, whatever the console's code page: one cell a character.
TEST_F(WindowsConsoleTest, DrawsUtf8TextOneCellACharacter) {
  WindowsConsole& console = Start();
  console.WriteText(
      "M\xC3\xA9rimbula O\xE2\x80\x99"
      "C \xFF!");
  std::wstring cells(Columns, L'?');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(buffer_, cells.data(), Columns, COORD{0, 0}, &read);
  EXPECT_EQ(cells.substr(0, 16), L"M\u00E9rimbula O\u2019C \uFFFD!") << "a stray byte: U+FFFD";
  EXPECT_EQ(console.CursorColumn(), 17);
}

TEST_F(WindowsConsoleTest, TakesTheInputModeOverAndGivesItBack) {
  // A parent that left virtual-terminal input on, as a shell in Windows Terminal may.
  const DWORD before = modeBefore_ | ENABLE_VIRTUAL_TERMINAL_INPUT;
  ASSERT_TRUE(SetConsoleMode(keys_, before));
  {
    WindowsConsole& console = Start();
    DWORD mode = 0;
    GetConsoleMode(keys_, &mode);
    EXPECT_EQ(mode & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                      ENABLE_VIRTUAL_TERMINAL_INPUT),
              0u);
    EXPECT_NE(mode & ENABLE_WINDOW_INPUT, 0u);
    console.WriteText("x");
  }
  console_.reset();
  DWORD after = 0;
  GetConsoleMode(keys_, &after);
  EXPECT_EQ(after, before);
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(buffer_, &info);
  EXPECT_EQ(info.dwCursorPosition.X, 1) << "the console's cursor where norv's was";
}

TEST_F(WindowsConsoleTest, FollowsAResizeOfTheWindow) {
  WindowsConsole& console = Start();
  console.WriteText("ab");
  ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{30, 8}));
  SMALL_RECT window{0, 0, 29, 7};
  ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window));
  INPUT_RECORD resize = Event(WINDOW_BUFFER_SIZE_EVENT);
  resize.Event.WindowBufferSizeEvent.dwSize = COORD{30, 8};
  Type({resize});
  EXPECT_FALSE(console.KeyAvailable()) << "a resize is no key";
  EXPECT_EQ(console.WindowColumns(), Columns) << "the size changes only when followed";
  console.FollowWindowSize();
  EXPECT_EQ(console.WindowColumns(), 30);
  EXPECT_EQ(console.WindowBottomRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 3) << "the cursor where it was";
  EXPECT_EQ(console.CursorRow(), 1);
  console.MoveCursor(30, 8);
  console.WriteText("e");
  EXPECT_EQ(console.CursorRow(), 8) << "the wrap on the new bottom row scrolls";
}

// Piped or redirected, the text goes out in the console's code page, as chcp sets it: the
// query as the user typed it, and a character cut short at the end of a buffer left for the
// rest of it.
TEST(OutputCodePage, TheTextIsInTheConsolesCodePage) {
  const UINT before = GetConsoleOutputCP();
  ASSERT_TRUE(SetConsoleOutputCP(850)) << "needs a console";
  std::string out;
  // A character that 850 lacks: the nearest it has (the curly apostrophe as '), else "?".
  EXPECT_EQ(AppendInOutputCodePage("M\xC3\xA9RIMBULA \xE2\x80\x99 \xE6\x9D\xB1", out), 18u);
  EXPECT_EQ(out, "M\x82RIMBULA ' ?");
  out.clear();
  EXPECT_EQ(AppendInOutputCodePage("ab\xC3", out), 2u) << "the cut character waits";
  EXPECT_EQ(out, "ab");
  ASSERT_TRUE(SetConsoleOutputCP(CP_UTF8));
  out.clear();
  EXPECT_EQ(AppendInOutputCodePage("M\xC3\xA9", out), 3u);
  EXPECT_EQ(out, "M\xC3\xA9");
  SetConsoleOutputCP(before);
}

}  // namespace
}  // namespace norv
