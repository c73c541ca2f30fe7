// The console on a VT/ANSI terminal: norv's window is the terminal's screen, drawn with standard
// escape sequences, and its keys come from the controlling terminal, so they work even when
// standard input is redirected.
//
// Window: the terminal's size (TIOCGWINSZ), each at most 255; where the terminal reports 0 (a
// serial line, `stty rows 0`), LINES and COLUMNS from the environment, then the VT100's 80 x 24.
// The console never asks the terminal where its cursor is: an answer to a position query can
// come late (a slow link) or never (some serial consoles, `script`), and whatever came after
// the program had stopped waiting would be typed into the shell. It takes the cursor to be in
// column 1 of the bottom row at the start, where a shell's prompt line usually ends up, and
// draws with moves relative to the cursor only (CUU, CUD, CUF, CUB, CR, CR LF), never to the
// screen's corner, so what it draws is right wherever the cursor really was.
//
// CursorColumn and CursorRow are counts kept by the console: they start at column 1 of the
// bottom row, follow every draw and move, and the row stays on the bottom row where the screen
// scrolls. The column is the screen's from the first line end on (every run of norv begins with
// one). The row is the screen's once the cursor has been on the bottom row; before that it may be
// too large. A row given relative to it (CursorRow(), CursorRow() - 1) is the screen row meant
// whenever that row is on the screen.
//
// Drawing follows the PC console rather than the terminal:
//  - a character drawn in the last column sends the count to the next row at once, scrolling
//    on the bottom row. The terminal itself wraps the row only when the next character comes, so
//    that it knows the row goes on below (a copy joins the rows, a reflow on widening rejoins
//    them); a line end, a move, a clear or a prompt that comes first carries the wrap out as a
//    line end, so that the terminal's cursor is always where the count has it;
//  - each character takes the cells a terminal gives it: text goes through NextTextStep
//    (cell_text.h), so UTF-8 is counted in cells by the width table (a wide character that
//    would start in the last column has a blank drawn there first and starts the next row; a
//    combining mark at the start of a row, with no cell to join, is a substitute) and no text
//    ever acts as a terminal control; codes 7, 8, 10 and 13 are the bell, backspace (not past
//    column 1), line feed and carriage return;
//  - TextAttribute is drawn with AttributeSgr (attribute_sgr.h), written only when the
//    attribute in effect changes.
// Output is buffered and handed on before every wait for a key (Idle, ReadKeyCode) and by
// Flush; with RetraceWait on, after every character instead, with the same bytes.
//
// ClearWindow is the one draw by the screen's corner (home, then erase the display): from there
// the count is the screen's own, whatever the terminal did with its rows before.
//
// The window follows the terminal's: a resize is noted (SIGWINCH) and the new size taken at the
// next FollowWindowSize, which says so, as it says that a continue came; after a change of width
// the cursor's column is the terminal's (it cuts or rewraps its rows), and the next move goes by
// the left edge. After Ctrl-Z and a continue, the program's mode comes back, the cursor's row is
// drawn again where the cursor now is (DrawnRow), as the row counted from the bottom again, and the
// size is read anew at the next FollowWindowSize (a stopped process hears of no resize: the shell
// has the terminal then). Keys typed ahead and drained (SettleKeys) settle a lone ESC at once; a
// wait for a key settles it by the Esc wait. In the background a look at the keys finds none and a
// wait for one stops the process until it is in the foreground (terminal_mode.h's ClaimKeyboard).
//
// On a terminal that takes no escape sequence (Escapes::None) the same is drawn with CR, LF,
// backspace and blanks only, and no attribute shows: a clear to the row's end writes blanks
// over what the row holds and backspaces back, a move right draws the row's cells again, a
// move down is a line feed, a move up is not made (the cursor stays on its row), a clear of
// the window blanks the cursor's row and goes on below it, and an end by signal leaves a prompt
// where it is. The text is the same, so nothing in it can act on the terminal either.
//
// An end by SIGTERM, SIGHUP or SIGQUIT leaves the screen tidy: a prompt that shows
// (MarkPromptStart), on its row or wrapped onto the rows below, is erased and the cursor ends in
// column 1 of an empty row; each time all output is handed on, the console leaves terminal_mode
// the bytes that do that from there.
//
// Keys: TerminalKeyboard (terminal_keyboard.h), PC key codes as KeyDecoder (key_decoder.h)
// gives them. The terminal's mode and the ways out of the process (signals, Ctrl-Z) are
// terminal_mode.h's. A Ctrl-C is noted when it comes, counts as a waiting key, and at the next
// WriteText, NewLine or ReadKeyCode the waiting keys are discarded, "^C" and a line end are
// drawn, and BreakPressed is thrown; the terminal is restored when the console is destroyed.
#ifndef NORV_CONSOLE_TERMINAL_TERMINAL_CONSOLE_H_
#define NORV_CONSOLE_TERMINAL_TERMINAL_CONSOLE_H_

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/terminal/drawn_row.h"
#include "console/terminal/terminal_keyboard.h"
#include "console/terminal/terminal_mode.h"
#include "console/terminal/terminal_output.h"

namespace norv {

class TerminalConsole : public Console {
 public:
  // The longest an idle call gives away: short enough to notice a key at once anyway (the
  // wait ends when one comes), long enough to cost no processor time.
  static constexpr int IdleMs = 50;

  enum class KeyboardOwnership { Borrowed, Owned };  // Owned: closed by the destructor

  // Takes over the terminal: displayFd is drawn on, keyboardFd (the same terminal, usually
  // opened as /dev/tty) gives the keys and has its mode set. One console at a time per process.
  // Escapes::None: a terminal that takes no escape sequence (TERM dumb, empty or unset): no
  // attribute is shown, and CR, LF, backspace and blanks do what moves and clears do, as far as
  // they can (see the top).
  TerminalConsole(int displayFd, int keyboardFd,
                  KeyboardOwnership keyboard = KeyboardOwnership::Borrowed,
                  Escapes escapes = Escapes::Written);
  // Hands on what is drawn and gives the terminal back as it was.
  ~TerminalConsole() override;

  void WriteText(std::string_view text) override;
  void NewLine() override;
  void ClearToLineEnd() override;
  uint8_t CursorColumn() const override { return column_; }
  uint8_t CursorRow() const override { return row_; }
  void MoveCursor(uint8_t column, uint8_t row) override;
  uint8_t WindowBottomRow() const override { return static_cast<uint8_t>(rows_ - 1); }
  uint8_t WindowColumns() const override { return columns_; }
  bool FollowWindowSize() override;
  void ClearWindow() override;
  void MarkPromptStart() override;
  void SettleKeys() override;
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void Idle() override;
  void SetRetraceWait(bool on) override { retraceWait_ = on; }
  bool RetraceWait() const override { return retraceWait_; }
  bool IsInteractive() const override { return true; }
  void WriteFailure(std::string_view message) override;
  void Flush() override { HandOn(); }

 private:
  // A noted Ctrl-C: discard the keys, draw "^C" and a line end, throw BreakPressed.
  void ActOnBreak();
  // What came meanwhile from outside: a continue after a stop.
  void CatchUp();
  void RedrawRow();
  // Writes out all output; the screen is then as the console's state says.
  void HandOn();
  // Output that may not yet be on the screen is coming: an end by signal cannot know where the
  // cursor stands.
  void LeaveUnknown();
  void ReadWindowSize();
  // Carries out a wrap that the last column's character left due.
  void SettleWrap();
  void NewRow();
  void Draw(std::string_view text);
  void DrawNewLine();
  // A character of one or two cells; a mark that takes none.
  void DrawCell(std::string_view glyph, int cells);
  void DrawMark(std::string_view mark);
  void LineFeed();
  void UseTextAttribute();
  // Moves along the row and the clear to its end, with escape sequences or without them.
  void MoveLeft(int cells);
  void MoveRight(int cells);
  void EraseToRowEnd();

  TerminalOutput output_;
  TerminalKeyboard keyboard_;
  KeptText kept_;
  bool plain_;  // no escape sequence is written
  DrawnRow drawnRow_;
  int promptCells_ = -1;       // cells of the prompt before the cursor; -1: none shows
  bool wrapPending_ = false;   // the terminal's cursor is still in the last column of the row
                               // above the count's (the next character wraps)
  bool columnKnown_ = true;    // false after a change of width, until a move from the left edge
  bool sizeUnsure_ = false;    // continued after a stop: the size is to be read again
  bool continued_ = false;     // continued after a stop, since the last FollowWindowSize
  bool leavingKnown_ = false;  // the leaving text given to terminal_mode is exact
  int displayFd_;
  int keyboardFd_;
  KeyboardOwnership keyboardOwnership_;
  uint8_t columns_ = 80, rows_ = 24;
  uint8_t column_ = 1, row_ = 24;
  int drawnAttribute_ = -1;  // the attribute in effect on the terminal; -1: not known
  bool retraceWait_ = false;
};

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_TERMINAL_CONSOLE_H_
