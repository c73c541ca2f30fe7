#include "console/terminal/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "console/cell_text.h"
#include "console/terminal/attribute_sgr.h"
#include "console/terminal/terminal_mode.h"

namespace norv {
namespace {

constexpr int MaxWindowSize = 255;

uint8_t WindowSize(unsigned short reported, uint8_t fallback) {
  if (reported == 0) return fallback;
  return static_cast<uint8_t>(std::min<int>(reported, MaxWindowSize));
}

}  // namespace

TerminalConsole::TerminalConsole(int displayFd, int keyboardFd, KeyboardOwnership keyboard)
    : output_(displayFd),
      keyboard_(keyboardFd),
      displayFd_(displayFd),
      keyboardFd_(keyboardFd),
      keyboardOwnership_(keyboard) {
  EnterProgramMode(keyboardFd, displayFd);
  TakeWindowChanged();
  ReadWindowSize();
  // Where a shell's prompt line usually is; see the header for why nothing is asked.
  row_ = rows_;
  column_ = 1;
  // Nothing drawn yet: an end now leaves the screen as it is.
  SetLeavingText("");
  leavingKnown_ = true;
}

TerminalConsole::~TerminalConsole() {
  HandOn();
  LeaveProgramMode();
  if (keyboardOwnership_ == KeyboardOwnership::Owned) close(keyboardFd_);
}

void TerminalConsole::ReadWindowSize() {
  winsize size{};
  if (ioctl(displayFd_, TIOCGWINSZ, &size) != 0) return;
  columns_ = WindowSize(size.ws_col, columns_);
  rows_ = WindowSize(size.ws_row, rows_);
}

void TerminalConsole::FollowWindowSize() {
  if (!TakeWindowChanged()) return;
  ReadWindowSize();
  // Terminals keep the cursor inside a smaller window, and cut its rows to the new width.
  column_ = std::min(column_, columns_);
  row_ = std::min(row_, rows_);
  if (columns_ < DrawnRow::MaxColumns) drawnRow_.ClearFrom(static_cast<uint8_t>(columns_ + 1));
  if (promptColumn_ > columns_) promptColumn_ = 0;
  leavingKnown_ = false;
}

void TerminalConsole::MarkPromptStart() {
  promptColumn_ = column_;
}

void TerminalConsole::CatchUp() {
  if (!TakeContinued()) return;
  ResumeProgramMode();
  // The shell has written meanwhile: the attribute in effect is its own, and the cursor is on a
  // row of the shell's, counted from the bottom as at the start.
  drawnAttribute_ = -1;
  row_ = rows_;
  RedrawRow();
}

void TerminalConsole::RedrawRow() {
  LeaveUnknown();
  output_.Append("\r");
  UseTextAttribute();
  output_.Append("\x1b[K");
  const uint8_t attribute = TextAttribute();
  for (int column = 1; column <= drawnRow_.Length(); ++column) {
    SetTextAttribute(drawnRow_.Attribute(column));
    UseTextAttribute();
    output_.Append(drawnRow_.Glyph(column));
  }
  SetTextAttribute(attribute);
  const int drawnTo = drawnRow_.Length() + 1;
  if (column_ < drawnTo) output_.AppendCsi(drawnTo - column_, 'D');
  if (column_ > drawnTo) output_.AppendCsi(column_ - drawnTo, 'C');
}

void TerminalConsole::HandOn() {
  EndingSignalsHeld held;
  output_.Flush();
  // From where the cursor stands: erase a prompt that shows (a result line before it stays),
  // then end on an empty row.
  char text[32];
  size_t length = 0;
  auto add = [&](std::string_view bytes) {
    for (char c : bytes)
      if (length < sizeof text) text[length++] = c;
  };
  if (promptColumn_ != 0) {
    if (promptColumn_ == 1) {
      add("\r");
    } else if (column_ > promptColumn_) {
      char move[16];
      int n = std::snprintf(move, sizeof move, "\x1b[%dD", column_ - promptColumn_);
      add(std::string_view(move, static_cast<size_t>(n)));
    }
    add("\x1b[K");
    if (promptColumn_ > 1) add("\r\n\x1b[K");
  } else if (column_ == 1) {
    add("\x1b[K");
  } else {
    add("\r\n\x1b[K");
  }
  SetLeavingText(std::string_view(text, length));
  leavingKnown_ = true;
}

void TerminalConsole::LeaveUnknown() {
  if (!leavingKnown_) return;
  SetLeavingText("\r\n\x1b[K");
  leavingKnown_ = false;
}

void TerminalConsole::NewRow() {
  drawnRow_.Forget();
  promptColumn_ = 0;
}

void TerminalConsole::WriteText(std::string_view text) {
  CatchUp();
  if (BreakNoted()) ActOnBreak();
  Draw(text);
}

void TerminalConsole::NewLine() {
  CatchUp();
  if (BreakNoted()) ActOnBreak();
  DrawNewLine();
}

void TerminalConsole::WriteFailure(std::string_view message) {
  WriteText(message);
  NewLine();
}

void TerminalConsole::ActOnBreak() {
  ClearBreak();
  keyboard_.Discard();
  Draw("^C");
  DrawNewLine();
  HandOn();
  throw BreakPressed{};
}

void TerminalConsole::Draw(std::string_view text) {
  LeaveUnknown();
  while (!text.empty()) {
    // Printable ASCII that ends before the last column takes one cell a byte and needs no wrap:
    // it goes out in one copy. The rest, and everything while each character is handed on at
    // once, goes step by step.
    if (!retraceWait_ && column_ < columns_) {
      const size_t run = std::min<size_t>(PrintableAsciiRun(text), columns_ - column_);
      if (run > 0) {
        UseTextAttribute();
        // Slices by hand, inside the text by construction: substr would bring its throw.
        output_.Append(std::string_view(text.data(), run));
        for (size_t i = 0; i < run; ++i) {
          drawnRow_.Put(static_cast<uint8_t>(column_ + i), std::string_view(text.data() + i, 1),
                        TextAttribute());
        }
        column_ = static_cast<uint8_t>(column_ + run);
        text.remove_prefix(run);
        continue;
      }
    }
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
    if (retraceWait_) HandOn();
  }
}

void TerminalConsole::DrawCell(std::string_view glyph) {
  UseTextAttribute();
  output_.Append(glyph);
  drawnRow_.Put(column_, glyph, TextAttribute());
  if (column_ < columns_) {
    ++column_;
    return;
  }
  // The terminal would keep the cursor on the last column until the next character; the PC
  // console moves on at once, and so do the cursor moves that follow.
  output_.Append("\r\n");
  column_ = 1;
  if (row_ < rows_) ++row_;
  NewRow();
}

void TerminalConsole::LineFeed() {
  UseTextAttribute();  // a scroll blanks the new row in it
  output_.Append("\n");
  if (row_ < rows_) ++row_;
  NewRow();
}

void TerminalConsole::DrawNewLine() {
  LeaveUnknown();
  UseTextAttribute();
  output_.Append("\r\n");
  column_ = 1;
  if (row_ < rows_) ++row_;
  NewRow();
}

void TerminalConsole::ClearToLineEnd() {
  CatchUp();
  LeaveUnknown();
  UseTextAttribute();
  output_.Append("\x1b[K");
  drawnRow_.ClearFrom(column_);
  if (promptColumn_ != 0 && column_ <= promptColumn_) promptColumn_ = 0;
}

void TerminalConsole::MoveCursor(uint8_t column, uint8_t row) {
  CatchUp();
  if (column == 0 || row == 0 || column > columns_ || row > rows_) return;
  LeaveUnknown();
  if (row != row_) NewRow();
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
  if (TextAttribute() == drawnAttribute_) return;
  output_.Append(AttributeSgr(TextAttribute()).View());
  drawnAttribute_ = TextAttribute();
}

bool TerminalConsole::KeyAvailable() {
  CatchUp();
  if (BreakNoted()) return true;
  keyboard_.Poll();
  return keyboard_.HasKey();
}

uint8_t TerminalConsole::ReadKeyCode() {
  for (;;) {
    CatchUp();
    if (BreakNoted()) ActOnBreak();
    if (keyboard_.HasKey()) return keyboard_.PopKey();
    HandOn();
    if (keyboard_.WaitForInput(-1) == TerminalKeyboard::Wait::TerminalGone) {
      EndWithoutTerminal();
    }
  }
}

void TerminalConsole::Idle() {
  CatchUp();
  HandOn();
  if (BreakNoted() || keyboard_.HasKey()) return;
  if (keyboard_.WaitForInput(IdleMs) == TerminalKeyboard::Wait::TerminalGone) {
    EndWithoutTerminal();
  }
}

}  // namespace norv
