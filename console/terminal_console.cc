/*
 * Draws text on a terminal as characters and escape sequences, keeping its own count of the
 * cursor's column and row. Whatever moves the cursor through output_ must update column_ and row_
 * in step, because later moves are computed from them. ReadKeyCode and Idle flush output_ before
 * they wait. A noted Ctrl-C is acted on at the next write or key read, which throws BreakPressed.
 */
#include "console/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "console/attribute_sgr.h"
#include "console/cell_text.h"
#include "console/terminal_mode.h"

namespace norv {
namespace {

constexpr int MaxWindowSize = 255;

// A reported 0 keeps the fallback; 300 becomes 255, the most a uint8_t position can hold.
uint8_t WindowSize(unsigned short reported, uint8_t fallback) {
  if (reported == 0) return fallback;
  return static_cast<uint8_t>(std::min<int>(reported, MaxWindowSize));
}

}  // namespace

TerminalConsole::TerminalConsole(int displayFd, int keyboardFd, KeyboardOwnership keyboard)
    : output_(displayFd),
      keyboard_(keyboardFd),
      keyboardFd_(keyboardFd),
      keyboardOwnership_(keyboard) {
  EnterProgramMode(keyboardFd, displayFd);
  winsize size{};
  if (ioctl(displayFd, TIOCGWINSZ, &size) == 0) {
    columns_ = WindowSize(size.ws_col, columns_);
    rows_ = WindowSize(size.ws_row, rows_);
  }
  // Where a shell's prompt line usually is; see the header for why nothing is asked.
  row_ = rows_;
  column_ = 1;
}

TerminalConsole::~TerminalConsole() {
  // Buffered text goes out before LeaveProgramMode writes its reset straight to the display; the
  // keyboard is closed last because restoring the mode still needs it.
  output_.Flush();
  LeaveProgramMode();
  if (keyboardOwnership_ == KeyboardOwnership::Owned) close(keyboardFd_);
}

void TerminalConsole::WriteText(std::string_view text) {
  if (BreakNoted()) ActOnBreak();
  Draw(text);
}

void TerminalConsole::NewLine() {
  if (BreakNoted()) ActOnBreak();
  DrawNewLine();
}

void TerminalConsole::WriteFailure(std::string_view message) {
  WriteText(message);
  NewLine();
}

// Uses Draw and DrawNewLine because WriteText would check for a break again, and a second Ctrl-C
// would re-enter here.
void TerminalConsole::ActOnBreak() {
  ClearBreak();
  keyboard_.Discard();
  Draw("^C");
  DrawNewLine();
  output_.Flush();
  throw BreakPressed{};
}

void TerminalConsole::Draw(std::string_view text) {
  while (!text.empty()) {
    TextStep step = NextTextStep(text);
    text.remove_prefix(step.consumed);
    switch (step.control) {
      case 0:
        DrawCell(step.glyph);
        break;
      case 7:
        output_.Append("\a");
        break;
      case 8:
        // As on the PC, backspace stops at the left edge (a terminal might wrap back).
        if (column_ > 1) {
          output_.Append("\b");
          --column_;
        }
        break;
      case 10:
        LineFeed();
        break;
      case 13:
        output_.Append("\r");
        column_ = 1;
        break;
    }
    if (retraceWait_) output_.Flush();
  }
}

void TerminalConsole::DrawCell(std::string_view glyph) {
  UseTextAttribute();
  output_.Append(glyph);
  // With 80 columns, a glyph in column 79 moves column_ to 80, and one in column 80 starts the
  // next row. On the last row row_ stays, as the screen scrolls.
  if (column_ < columns_) {
    ++column_;
    return;
  }
  // The terminal would keep the cursor on the last column until the next character; the PC
  // console moves on at once, and so do the cursor moves that follow.
  output_.Append("\r\n");
  column_ = 1;
  if (row_ < rows_) ++row_;
}

void TerminalConsole::LineFeed() {
  UseTextAttribute();  // a scroll blanks the new row in it
  output_.Append("\n");
  if (row_ < rows_) ++row_;
}

void TerminalConsole::DrawNewLine() {
  UseTextAttribute();
  output_.Append("\r\n");
  column_ = 1;
  if (row_ < rows_) ++row_;
}

void TerminalConsole::ClearToLineEnd() {
  UseTextAttribute();
  output_.Append("\x1b[K");
}

void TerminalConsole::MoveCursor(uint8_t column, uint8_t row) {
  // Targets outside the window are ignored. From column 10, row 5 to column 3, row 7 this sends
  // down 2, left 7; an unchanged row or column sends nothing, as terminals take a count of 0 as 1.
  if (column == 0 || row == 0 || column > columns_ || row > rows_) return;
  if (row < row_) output_.AppendCsi(row_ - row, 'A');
  if (row > row_) output_.AppendCsi(row - row_, 'B');
  if (column == 1 && column_ != 1) {
    output_.Append("\r");
  } else if (column < column_) {
    output_.AppendCsi(column_ - column, 'D');
  } else if (column > column_) {
    output_.AppendCsi(column - column_, 'C');
  }
  column_ = column;
  row_ = row;
}

void TerminalConsole::UseTextAttribute() {
  // No attribute equals -1, so the sequence is sent again.
  if (TakeAttributeLost()) drawnAttribute_ = -1;
  if (TextAttribute() == drawnAttribute_) return;
  output_.Append(AttributeSgr(TextAttribute()).View());
  drawnAttribute_ = TextAttribute();
}

bool TerminalConsole::KeyAvailable() {
  // A break counts as a key, so that a caller goes on to ReadKeyCode, which throws.
  if (BreakNoted()) return true;
  keyboard_.Poll();
  return keyboard_.HasKey();
}

uint8_t TerminalConsole::ReadKeyCode() {
  for (;;) {
    if (BreakNoted()) ActOnBreak();
    if (keyboard_.HasKey()) return keyboard_.PopKey();
    // What was drawn must be visible before blocking; an interrupted wait comes back to the break
    // check above.
    output_.Flush();
    if (keyboard_.WaitForInput(-1) == TerminalKeyboard::Wait::TerminalGone) {
      EndWithoutTerminal();
    }
  }
}

void TerminalConsole::Idle() {
  output_.Flush();
  if (BreakNoted() || keyboard_.HasKey()) return;
  if (keyboard_.WaitForInput(IdleMs) == TerminalKeyboard::Wait::TerminalGone) {
    EndWithoutTerminal();
  }
}

}  // namespace norv
