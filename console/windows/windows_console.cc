#include "console/windows/windows_console.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "console/cell_text.h"
#include "console/windows/console_key_event.h"
#include "io/file_replacement.h"

namespace norv {
namespace {

constexpr int MaxWindowSize = 255;
constexpr wchar_t SubstituteCell = 0xFFFD;

// The bits of a console attribute above the PC's byte that norv keeps as it found them: the
// grid lines, reverse video and underscore. The DBCS bits (leading and trailing byte) belong to
// the cell that had them, not to the text drawn after it.
constexpr WORD KeptUpperBits = COMMON_LVB_GRID_HORIZONTAL | COMMON_LVB_GRID_LVERTICAL |
                               COMMON_LVB_GRID_RVERTICAL | COMMON_LVB_REVERSE_VIDEO |
                               COMMON_LVB_UNDERSCORE;

// The break as the control handler and the console share it: the handler runs on a thread of
// its own, so the note is atomic and the event wakes a wait for input.
std::atomic<bool> breakNoted{false};
HANDLE breakEvent = nullptr;
// What the handler gives back when the console is closed under the program.
HANDLE handlerInput = nullptr;
DWORD handlerInputMode = 0;

BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      breakNoted = true;
      SetEvent(breakEvent);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the process once the handler returns; end it now, with the status of
      // an interrupt and the console as it was.
      SetConsoleMode(handlerInput, handlerInputMode);
      RemoveUnfinishedReplacement();
      ExitProcess(BreakExitStatus);
    default:
      return FALSE;
  }
}

uint8_t WindowSize(int cells) {
  return static_cast<uint8_t>(std::clamp(cells, 1, MaxWindowSize));
}

ConsoleKeyEvent KeyEventOf(const KEY_EVENT_RECORD& record) {
  ConsoleKeyEvent event;
  event.keyDown = record.bKeyDown != FALSE;
  event.repeatCount = record.wRepeatCount;
  event.virtualKey = record.wVirtualKeyCode;
  event.scanCode = record.wVirtualScanCode;
  event.character = static_cast<uint8_t>(record.uChar.AsciiChar);
  event.modifiers = record.dwControlKeyState;
  return event;
}

}  // namespace

WindowsConsole::WindowsConsole(HANDLE output, HANDLE input) : output_(output), input_(input) {
  KeepIn(kept_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output_, &info)) savedAttributes_ = info.wAttributes;
  ReadWindow();
  WORD under = savedAttributes_;
  DWORD read = 0;
  ReadConsoleOutputAttribute(output_, &under, 1, BufferPosition(column_, row_), &read);
  // All of the low byte: bit 7 is the background's intensity here, not blink.
  SetTextAttribute(static_cast<uint8_t>(under & 0xFF));
  upperAttributeBits_ = under & KeptUpperBits;

  GetConsoleMode(input_, &savedInputMode_);
  handlerInput = input_;
  handlerInputMode = savedInputMode_;
  breakEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  breakNoted = false;
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
  // Keys one by one, unechoed, Ctrl-C among them, as key events rather than the escape
  // sequences of virtual-terminal input (whose ESC would read as Esc); size changes reported
  // as events.
  DWORD mode =
      savedInputMode_ & ~DWORD(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                               ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  SetConsoleMode(input_, mode | ENABLE_WINDOW_INPUT);
}

WindowsConsole::~WindowsConsole() {
  // From the mode put back on, Ctrl-C is the console's control event again; one that came as a
  // key before is this run's, and ends it.
  SetConsoleMode(input_, savedInputMode_);
  const bool breakKey = BreakKeyWaiting();
  if (breakKey) DrawBreak();
  PlaceCursor();
  SetConsoleTextAttribute(output_, savedAttributes_);
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
  CloseHandle(breakEvent);
  breakEvent = nullptr;
  CloseHandle(input_);
  if (breakKey) {
    RemoveUnfinishedReplacement();
    ExitProcess(BreakExitStatus);
  }
}

bool WindowsConsole::FollowWindowSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return false;
  if (info.srWindow.Right - info.srWindow.Left + 1 == windowWidth_ &&
      info.srWindow.Bottom - info.srWindow.Top + 1 == windowHeight_) {
    return false;
  }
  // The console has kept the cursor (always placed where norv's is) in the resized window,
  // rewrapping the buffer's lines where it does that: the cursor is found where it is now.
  ReadWindow();
  return true;
}

void WindowsConsole::ClearWindow() {
  for (uint8_t row = 1; row <= rows_; ++row) {
    const COORD at = BufferPosition(1, row);
    Blank(at.Y, at.X, DWORD(columns_));
  }
  column_ = 1;
  row_ = 1;
  PlaceCursor();
}

void WindowsConsole::ReadWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  windowWidth_ = info.srWindow.Right - info.srWindow.Left + 1;
  windowHeight_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  bufferColumns_ = info.dwSize.X;
  bufferRows_ = info.dwSize.Y;
  left_ = info.srWindow.Left;
  top_ = info.srWindow.Top;
  columns_ = WindowSize(windowWidth_);
  rows_ = WindowSize(windowHeight_);
  column_ = WindowSize(info.dwCursorPosition.X - left_ + 1);
  row_ = WindowSize(info.dwCursorPosition.Y - top_ + 1);
  column_ = std::min(column_, columns_);
  row_ = std::min(row_, rows_);
}

COORD WindowsConsole::BufferPosition(uint8_t column, uint8_t row) const {
  return COORD{static_cast<SHORT>(left_ + column - 1), static_cast<SHORT>(top_ + row - 1)};
}

void WindowsConsole::PlaceCursor() {
  SetConsoleCursorPosition(output_, BufferPosition(column_, row_));
}

void WindowsConsole::WriteText(std::string_view text) {
  if (breakNoted) ActOnBreak();
  Keep(text);
  Draw(text);
  PlaceCursor();
}

void WindowsConsole::NewLine() {
  if (breakNoted) ActOnBreak();
  column_ = 1;
  LineFeed();
  PlaceCursor();
}

void WindowsConsole::WriteFailure(std::string_view message) {
  WriteText(message);
  NewLine();
}

void WindowsConsole::ActOnBreak() {
  breakNoted = false;
  ResetEvent(breakEvent);
  queueCount_ = 0;
  DrawBreak();
  PlaceCursor();
  throw BreakPressed{};
}

void WindowsConsole::DrawBreak() {
  FlushConsoleInputBuffer(input_);
  Draw("^C");
  column_ = 1;
  LineFeed();
}

bool WindowsConsole::BreakKeyWaiting() const {
  INPUT_RECORD records[64];
  DWORD waiting = 0;
  if (!PeekConsoleInputA(input_, records, DWORD(std::size(records)), &waiting)) return false;
  for (DWORD i = 0; i < waiting; ++i) {
    if (records[i].EventType == KEY_EVENT &&
        PcKeyOf(KeyEventOf(records[i].Event.KeyEvent)).isBreak) {
      return true;
    }
  }
  return false;
}

void WindowsConsole::ActOnWaitingBreak() {
  if (breakNoted || BreakKeyWaiting()) ActOnBreak();
}

void WindowsConsole::Draw(std::string_view text) {
  // The text is UTF-8 (the command line comes in as UTF-16 and is converted, main.cc), each
  // character in the cells the terminal gives it (cell_text.h): a stray byte or a control other
  // than the four carried out is shown as the substitute. Each cell is written as UTF-16, so
  // the console's code page plays no part.
  wchar_t cells[256];
  size_t count = 0;
  auto drawCells = [&] {
    DrawCells(cells, count);
    count = 0;
  };
  while (!text.empty()) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= 0x20 && first < 0x7F) {
      cells[count++] = wchar_t(first);  // printable ASCII, as it is
      text.remove_prefix(1);
    } else {
      const TextStep step = NextTextStep(text);
      text.remove_prefix(step.consumed);
      if (step.control != 0) {
        drawCells();
        CarryOut(step.control);
        continue;
      }
      // A character of one cell as it is; one of two (East Asian wide), which the console
      // would show in one or two by its font, as two substitutes, so that the columns are the
      // terminal's; one of none (a combining mark) is left out, as no cell can take it alone.
      wchar_t cell[2];
      const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, step.glyph.data(),
                                            int(step.glyph.size()), cell, 2);
      if (step.cells == 1) {
        cells[count++] = units == 1 ? cell[0] : SubstituteCell;
      } else if (step.cells == 2) {
        cells[count++] = SubstituteCell;
        cells[count++] = SubstituteCell;
      }
    }
    // Room for two more cells at the top of the loop.
    if (count + 2 > std::size(cells) || retraceWait_) drawCells();
  }
  drawCells();
}

void WindowsConsole::CarryOut(uint8_t control) {
  if (control == 7) {
    // The console sounds its bell for a BEL written as text; nothing is drawn.
    DWORD written = 0;
    WriteConsoleA(output_, "\a", 1, &written, nullptr);
  } else if (control == 8) {
    if (column_ > 1) --column_;
  } else if (control == 10) {
    LineFeed();
  } else {
    column_ = 1;
  }
}

void WindowsConsole::DrawCells(const wchar_t* characters, size_t count) {
  while (count > 0) {
    const size_t room = size_t(columns_ - column_ + 1);
    const size_t n = std::min(count, room);
    const COORD at = BufferPosition(column_, row_);
    DWORD written = 0;
    WriteConsoleOutputCharacterW(output_, characters, DWORD(n), at, &written);
    FillConsoleOutputAttribute(output_, CellAttribute(), DWORD(n), at, &written);
    characters += n;
    count -= n;
    if (n == room) {
      // The PC console moves on from the last column at once.
      column_ = 1;
      LineFeed();
    } else {
      column_ = static_cast<uint8_t>(column_ + n);
    }
    if (retraceWait_) PlaceCursor();
  }
}

void WindowsConsole::LineFeed() {
  if (row_ < rows_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void WindowsConsole::ScrollUp() {
  const SHORT bottom = static_cast<SHORT>(top_ + rows_ - 1);
  if (bottom + 1 < bufferRows_) {
    // The buffer goes on below the window: the window moves down one row (relative to where
    // it is, so that a window wider than 255 columns keeps its width) and the rows above it
    // stay in the buffer, where the user can scroll back to them.
    const SMALL_RECT oneRowDown{0, 1, 0, 1};
    Blank(static_cast<SHORT>(bottom + 1), 0, DWORD(bufferColumns_));
    if (SetConsoleWindowInfo(output_, FALSE, &oneRowDown)) {
      ++top_;
      return;
    }
  }
  // The window is at the buffer's end: a line feed written on the buffer's last row, which the
  // console carries out itself. It scrolls its buffer without moving each cell (a buffer of
  // 9,001 rows would otherwise have all its cells moved for each line), and a pseudo-console
  // (Windows Terminal) hands the row that leaves on to the terminal's scrollback. The new row
  // comes in the console's own attribute, so it is blanked again in TextAttribute.
  DWORD outputMode = 0;
  if (GetConsoleMode(output_, &outputMode) && (outputMode & ENABLE_PROCESSED_OUTPUT)) {
    const SHORT lastRow = static_cast<SHORT>(bufferRows_ - 1);
    DWORD written = 0;
    if (SetConsoleCursorPosition(output_, COORD{left_, lastRow}) &&
        WriteConsoleW(output_, L"\n", 1, &written, nullptr) && written == 1) {
      // The console may have moved the window to show the cursor at the row's start.
      CONSOLE_SCREEN_BUFFER_INFO info;
      if (GetConsoleScreenBufferInfo(output_, &info)) {
        left_ = info.srWindow.Left;
        top_ = info.srWindow.Top;
      }
      Blank(lastRow, 0, DWORD(bufferColumns_));
      return;
    }
  }
  // Without processed output a line feed would be drawn as a character: the buffer's rows
  // below the first move up one row, and the last one is filled blank. (Moving all rows to a
  // row above the buffer would say the same, but wine rejects a destination outside the
  // buffer.)
  SMALL_RECT below{0, 1, static_cast<SHORT>(bufferColumns_ - 1),
                   static_cast<SHORT>(bufferRows_ - 1)};
  CHAR_INFO fill;
  fill.Char.UnicodeChar = L' ';
  fill.Attributes = CellAttribute();
  ScrollConsoleScreenBufferW(output_, &below, nullptr, COORD{0, 0}, &fill);
}

void WindowsConsole::Blank(SHORT bufferRow, SHORT firstColumn, DWORD count) {
  DWORD written = 0;
  const COORD at{firstColumn, bufferRow};
  FillConsoleOutputCharacterW(output_, L' ', count, at, &written);
  FillConsoleOutputAttribute(output_, CellAttribute(), count, at, &written);
}

void WindowsConsole::ClearToLineEnd() {
  const COORD at = BufferPosition(column_, row_);
  Blank(at.Y, at.X, DWORD(columns_ - column_ + 1));
}

void WindowsConsole::MoveCursor(uint8_t column, uint8_t row) {
  if (column == 0 || row == 0 || column > columns_ || row > rows_) return;
  column_ = column;
  row_ = row;
  PlaceCursor();
}

void WindowsConsole::Poll() {
  INPUT_RECORD records[16];
  for (;;) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0) return;
    // Each event gives at most two codes; the rest wait in the console until there is room.
    const DWORD room = DWORD((QueueSize - queueCount_) / 2);
    const DWORD take = std::min<DWORD>({waiting, room, DWORD(std::size(records))});
    if (take == 0) return;
    DWORD read = 0;
    if (!ReadConsoleInputA(input_, records, take, &read) || read == 0) return;
    for (DWORD i = 0; i < read; ++i) {
      // A WINDOW_BUFFER_SIZE_EVENT has done its part by waking a wait: FollowWindowSize
      // reads the size itself.
      if (records[i].EventType != KEY_EVENT) continue;
      const PcKey key = PcKeyOf(KeyEventOf(records[i].Event.KeyEvent));
      if (key.isBreak) {
        breakNoted = true;
        continue;
      }
      // A key held down comes as one event with a count; the queue takes what fits.
      const int repeats = std::max<int>(1, records[i].Event.KeyEvent.wRepeatCount);
      for (int r = 0; r < repeats && queueCount_ + size_t(key.count) <= QueueSize; ++r) {
        for (int c = 0; c < key.count; ++c) {
          queue_[(queueStart_ + queueCount_++) % QueueSize] = key.codes[c];
        }
      }
    }
  }
}

void WindowsConsole::WaitForInput(DWORD timeoutMs) {
  PlaceCursor();
  HANDLE handles[] = {input_, breakEvent};
  WaitForMultipleObjects(2, handles, FALSE, timeoutMs);
}

bool WindowsConsole::KeyAvailable() {
  if (breakNoted) return true;
  Poll();
  return breakNoted || queueCount_ > 0;
}

uint8_t WindowsConsole::ReadKeyCode() {
  for (;;) {
    if (breakNoted) ActOnBreak();
    Poll();
    if (breakNoted) ActOnBreak();
    if (queueCount_ > 0) {
      const uint8_t code = queue_[queueStart_];
      queueStart_ = (queueStart_ + 1) % QueueSize;
      --queueCount_;
      return code;
    }
    WaitForInput(INFINITE);
  }
}

void WindowsConsole::Idle() {
  if (breakNoted || queueCount_ > 0) {
    PlaceCursor();
    return;
  }
  WaitForInput(IdleMs);
}

}  // namespace norv
