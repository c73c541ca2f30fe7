#include "console/terminal/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/cell_text.h"
#include "console/terminal/attribute_sgr.h"
#include "console/terminal/terminal_mode.h"

namespace norv {
namespace {

constexpr int MaxWindowSize = 255;
// The VT100's size, which serial consoles and most terminals have.
constexpr uint8_t StandardColumns = 80, StandardRows = 24;

// The size the terminal reports; where it reports 0, the environment's (LINES, COLUMNS), then
// the standard one.
uint8_t WindowSize(unsigned short reported, const char* variable, uint8_t standard) {
  long size = reported;
  if (size == 0) {
    const char* text = std::getenv(variable);
    char* end = nullptr;
    if (text != nullptr && text[0] != '\0') size = std::strtol(text, &end, 10);
    if (end == nullptr || *end != '\0' || size <= 0) size = standard;
  }
  return static_cast<uint8_t>(std::min<long>(size, MaxWindowSize));
}

}  // namespace

TerminalConsole::TerminalConsole(int displayFd, int keyboardFd, KeyboardOwnership keyboard,
                                 Escapes escapes)
    : output_(displayFd),
      keyboard_(keyboardFd),
      plain_(escapes == Escapes::None),
      displayFd_(displayFd),
      keyboardFd_(keyboardFd),
      keyboardOwnership_(keyboard) {
  KeepIn(kept_);
  EnterProgramMode(keyboardFd, displayFd, escapes);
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
  columns_ = WindowSize(size.ws_col, "COLUMNS", StandardColumns);
  rows_ = WindowSize(size.ws_row, "LINES", StandardRows);
}

bool TerminalConsole::FollowWindowSize() {
  CatchUp();
  // A continue leaves the screen to what the shell did meanwhile.
  const bool continued = continued_;
  continued_ = false;
  // A stopped process hears of no resize: after a continue the size is read again anyway.
  if (!TakeWindowChanged() && !sizeUnsure_) return continued;
  sizeUnsure_ = false;
  const uint8_t columns = columns_, rows = rows_;
  ReadWindowSize();
  if (columns_ == columns && rows_ == rows) return continued;
  row_ = std::min(row_, rows_);
  if (columns_ != columns) {
    // Terminals keep the cursor inside a narrower window and either cut the rows at the new
    // width or wrap them anew: where the cursor's column now is, is the terminal's business,
    // and the next move goes by the left edge. A wrap that was due is forgotten with it.
    column_ = std::min(column_, columns_);
    columnKnown_ = false;
    wrapPending_ = false;
    promptCells_ = -1;
    if (columns_ < DrawnRow::MaxColumns) drawnRow_.ClearFrom(static_cast<uint8_t>(columns_ + 1));
  }
  leavingKnown_ = false;
  return true;
}

void TerminalConsole::ClearWindow() {
  CatchUp();
  LeaveUnknown();
  UseTextAttribute();
  if (plain_) {
    // No clear without escape sequences: the cursor's row is blanked, and what is drawn next
    // begins a row of its own below it.
    SettleWrap();
    output_.Append("\r");
    column_ = 1;
    EraseToRowEnd();
    output_.Append("\r\n");
    if (row_ < rows_) ++row_;
    columnKnown_ = true;
    NewRow();
    return;
  }
  // The one move by the screen's corner: from here on the count is the screen's own. A
  // terminal that keeps a cleared screen in its history (tmux, VTE) keeps the old page there,
  // whole, as it does for `clear`.
  output_.Append("\x1b[H\x1b[2J");
  column_ = 1;
  row_ = 1;
  columnKnown_ = true;
  wrapPending_ = false;
  NewRow();
}

void TerminalConsole::MarkPromptStart() {
  CatchUp();
  SettleWrap();
  promptCells_ = 0;
}

void TerminalConsole::SettleWrap() {
  if (!wrapPending_) return;
  // The line end that the last column's character has already given the count: a prompt, a
  // move or a clear that follows begins a row of its own, not the wrapped rest of the line.
  LeaveUnknown();
  UseTextAttribute();
  output_.Append("\r\n");
  wrapPending_ = false;
}

void TerminalConsole::CatchUp() {
  if (!TakeContinued()) return;
  ResumeProgramMode();
  // The shell has written meanwhile: the attribute in effect is its own, and the cursor is on a
  // row of the shell's, counted from the bottom as at the start.
  drawnAttribute_ = -1;
  row_ = rows_;
  wrapPending_ = false;
  sizeUnsure_ = true;
  continued_ = true;
  // A prompt is drawn again only as far as it stands on this row.
  if (promptCells_ >= column_) promptCells_ = column_ - 1;
  RedrawRow();
}

void TerminalConsole::RedrawRow() {
  LeaveUnknown();
  output_.Append("\r");
  UseTextAttribute();
  if (!plain_) output_.Append("\x1b[K");
  const uint8_t attribute = TextAttribute();
  for (int column = 1; column <= drawnRow_.Length(); ++column) {
    SetTextAttribute(drawnRow_.Attribute(column));
    UseTextAttribute();
    output_.Append(drawnRow_.Glyph(column));
  }
  SetTextAttribute(attribute);
  const uint8_t drawnTo = static_cast<uint8_t>(drawnRow_.Length() + 1);
  const uint8_t column = column_;
  column_ = drawnTo;
  if (column < drawnTo) MoveLeft(drawnTo - column);
  if (column > drawnTo) MoveRight(column - drawnTo);
  column_ = column;
  columnKnown_ = true;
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
  auto addCsi = [&](int number, char final) {
    char sequence[CsiMostBytes];
    add(std::string_view(sequence, FormatCsi(unsigned(number), final, sequence)));
  };
  // The terminal's cursor first to where the count has it.
  if (wrapPending_) add("\r\n");
  if (plain_) {
    // No erase without escape sequences: a prompt stays, and the shell's line begins below.
    if (!wrapPending_ && (column_ != 1 || !columnKnown_)) add("\r\n");
  } else if (promptCells_ >= 0 && columnKnown_) {
    // The prompt's first cell, promptCells_ before the cursor's in reading order.
    const int cursor = (row_ - 1) * columns_ + column_ - 1;
    const int start = std::max(0, cursor - promptCells_);
    const int up = row_ - 1 - start / columns_;
    const int startColumn = start % columns_ + 1;
    if (up > 0) addCsi(up, 'A');
    add("\r");
    if (startColumn > 1) addCsi(startColumn - 1, 'C');
    add("\x1b[J");
    if (startColumn > 1) add("\r\n");
  } else if (column_ == 1 && columnKnown_) {
    add("\x1b[K");
  } else {
    add("\r\n\x1b[K");
  }
  SetLeavingText(std::string_view(text, length));
  leavingKnown_ = true;
}

void TerminalConsole::LeaveUnknown() {
  if (!leavingKnown_) return;
  SetLeavingText(plain_ ? "\r\n" : "\r\n\x1b[K");
  leavingKnown_ = false;
}

void TerminalConsole::NewRow() {
  drawnRow_.Forget();
  promptCells_ = -1;
}

void TerminalConsole::WriteText(std::string_view text) {
  CatchUp();
  if (BreakNoted()) ActOnBreak();
  Keep(text);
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
  // The keyboard is flushed only where the mode is the program's: in the background that would
  // stop the process.
  if (ClaimKeyboard(false)) keyboard_.Discard();
  // What stands right of the cursor (the progress line, whose start the cursor rests on) goes
  // first, so that the "^C" stands alone.
  LeaveUnknown();
  SettleWrap();
  UseTextAttribute();
  EraseToRowEnd();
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
        // A wrap that was due is the terminal's to make now: the row above continues here.
        wrapPending_ = false;
        if (promptCells_ >= 0) promptCells_ += static_cast<int>(run);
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
    if (step.control != 0 && step.control != 7) SettleWrap();
    switch (step.control) {
      case 0:
        if (step.cells == 0) {
          DrawMark(step.glyph);
        } else {
          DrawCell(step.glyph, step.cells);
        }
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
        columnKnown_ = true;
        break;
    }
    if (retraceWait_) HandOn();
  }
}

void TerminalConsole::DrawMark(std::string_view mark) {
  // A mark joins the cell before the cursor, or the last column's cell while its wrap is due.
  // At the start of a row there is no cell of this text to join: it is drawn as a substitute.
  if (column_ == 1 && !wrapPending_) {
    DrawCell(Substitute, 1);
    return;
  }
  UseTextAttribute();
  output_.Append(mark);
  if (column_ > 1) drawnRow_.Join(static_cast<uint8_t>(column_ - 1), mark);
}

void TerminalConsole::DrawCell(std::string_view glyph, int cells) {
  if (cells == 2 && columns_ < 2) {
    glyph = Substitute;
    cells = 1;
  }
  // A wide character never fits in the last column: terminals wrap it to the next row, some
  // leaving the cell as it was. A blank there first makes the row the same on every one.
  if (cells == 2 && column_ == columns_) DrawCell(" ", 1);
  UseTextAttribute();
  wrapPending_ = false;
  output_.Append(glyph);
  drawnRow_.Put(column_, glyph, TextAttribute());
  if (cells == 2) drawnRow_.Put(static_cast<uint8_t>(column_ + 1), "", TextAttribute());
  if (promptCells_ >= 0) promptCells_ += cells;
  if (column_ + cells <= columns_) {
    column_ = static_cast<uint8_t>(column_ + cells);
    return;
  }
  // The count moves on at once, as on the PC; the terminal keeps its cursor in the last column
  // until the next character, which it then wraps onto the next row itself (scrolling on the
  // bottom row). So the terminal knows the row goes on below, for a copy or a reflow.
  wrapPending_ = true;
  column_ = 1;
  if (row_ < rows_) ++row_;
  const int promptCells = promptCells_;
  NewRow();
  promptCells_ = promptCells;
}

void TerminalConsole::LineFeed() {
  UseTextAttribute();  // a scroll blanks the new row in it
  output_.Append("\n");
  if (row_ < rows_) ++row_;
  NewRow();
}

void TerminalConsole::DrawNewLine() {
  LeaveUnknown();
  SettleWrap();
  UseTextAttribute();
  output_.Append("\r\n");
  column_ = 1;
  columnKnown_ = true;
  if (row_ < rows_) ++row_;
  NewRow();
}

void TerminalConsole::ClearToLineEnd() {
  CatchUp();
  LeaveUnknown();
  SettleWrap();
  UseTextAttribute();
  EraseToRowEnd();
  // Cleared from where the prompt begins: no prompt shows any more.
  if (promptCells_ == 0) promptCells_ = -1;
}

void TerminalConsole::MoveCursor(uint8_t column, uint8_t row) {
  CatchUp();
  if (column == 0 || row == 0 || column > columns_ || row > rows_) return;
  // Without escape sequences the cursor cannot go up: it stays on its row.
  if (plain_ && row < row_) row = row_;
  LeaveUnknown();
  SettleWrap();
  if (!columnKnown_) {
    output_.Append("\r");
    column_ = 1;
    columnKnown_ = true;
  }
  if (row != row_) {
    NewRow();
  } else if (promptCells_ >= 0) {
    // Along the prompt's row: the prompt begins that much nearer (a move to its left stops the
    // count at its start).
    promptCells_ = std::max(0, promptCells_ + column - column_);
  }
  if (row < row_) output_.AppendCsi(row_ - row, 'A');
  if (row > row_) {
    if (plain_) {
      for (int i = row_; i < row; ++i) output_.Append("\n");
    } else {
      output_.AppendCsi(row - row_, 'B');
    }
  }
  row_ = row;
  if (column == 1 && column_ != 1) {
    output_.Append("\r");
  } else if (column < column_) {
    MoveLeft(column_ - column);
  } else if (column > column_) {
    MoveRight(column - column_);
  }
  column_ = column;
}

void TerminalConsole::MoveLeft(int cells) {
  if (!plain_) {
    output_.AppendCsi(cells, 'D');
    return;
  }
  for (int i = 0; i < cells; ++i) output_.Append("\b");
}

void TerminalConsole::MoveRight(int cells) {
  if (!plain_) {
    output_.AppendCsi(cells, 'C');
    return;
  }
  // Over the cells as they are drawn, blanks where nothing is kept. The terminal's attribute
  // is the only one there is.
  for (int column = column_; column < column_ + cells; ++column)
    output_.Append(column <= drawnRow_.Length() ? drawnRow_.Glyph(column) : " ");
}

void TerminalConsole::EraseToRowEnd() {
  if (!plain_) {
    output_.Append("\x1b[K");
  } else {
    // Blanks over what is drawn right of the cursor (short of the last column, which some
    // terminals wrap at once), and back.
    const int last = std::min<int>(drawnRow_.Length(), columns_ - 1);
    for (int column = column_; column <= last; ++column) output_.Append(" ");
    if (last >= column_) MoveLeft(last - column_ + 1);
  }
  drawnRow_.ClearFrom(column_);
}

void TerminalConsole::UseTextAttribute() {
  if (TextAttribute() == drawnAttribute_ || plain_) return;
  output_.Append(AttributeSgr(TextAttribute()).View());
  drawnAttribute_ = TextAttribute();
}

void TerminalConsole::SettleKeys() {
  CatchUp();
  if (!ClaimKeyboard(false)) return;
  keyboard_.Poll();
  keyboard_.SettleLoneEsc();
}

// A look at the keys takes none from the background; a wait for one (ReadKeyCode, Idle) stops
// the process there until it is in the foreground (ClaimKeyboard).
bool TerminalConsole::KeyAvailable() {
  CatchUp();
  if (BreakNoted()) return true;
  if (!ClaimKeyboard(false)) return keyboard_.HasKey();
  keyboard_.Poll();
  return keyboard_.HasKey();
}

uint8_t TerminalConsole::ReadKeyCode() {
  for (;;) {
    CatchUp();
    if (BreakNoted()) ActOnBreak();
    if (keyboard_.HasKey()) return keyboard_.PopKey();
    HandOn();
    if (!ClaimKeyboard(true)) {
      AwaitSignal(IdleMs);
    } else if (keyboard_.WaitForInput(-1) == TerminalKeyboard::Wait::TerminalGone) {
      EndWithoutTerminal();
    }
  }
}

void TerminalConsole::Idle() {
  CatchUp();
  HandOn();
  if (BreakNoted() || keyboard_.HasKey()) return;
  if (!ClaimKeyboard(true)) {
    AwaitSignal(IdleMs);
  } else if (keyboard_.WaitForInput(IdleMs) == TerminalKeyboard::Wait::TerminalGone) {
    EndWithoutTerminal();
  }
}

}  // namespace norv
