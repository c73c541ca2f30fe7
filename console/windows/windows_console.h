// The console on Windows: the Windows console is the PC text console's own model (a screen
// buffer of cells, each a character and an attribute byte, a cursor, a window onto the buffer),
// so norv draws through its API, not through escape sequences.
//
// Window: the visible window of the screen buffer, each side at most 255; 1-based coordinates
// relative to its top-left corner. FollowWindowSize compares the window's size with the one
// known and, when it has changed, reads the window again and finds the cursor where the
// console kept it; a WINDOW_BUFFER_SIZE_EVENT (input events include them) wakes a wait.
//
// Drawing: each cell is written with its character and TextAttribute (WriteConsoleOutput-
// CharacterW, FillConsoleOutputAttribute), so the console's own attribute is never changed and
// no text ever acts as a control. The program's text is UTF-8, drawn one cell a character as the
// terminal console draws it (cell_text.h), whatever the console's code page. A character in the
// last column sends the cursor on at once; a line end on the bottom row scrolls: the window moves
// down one row where the buffer goes on below it (what scrolled away stays in the buffer's
// history), else a line feed on the buffer's last row lets the console scroll its buffer itself;
// either way the new row is blank in TextAttribute. The console's cursor is put where norv's is
// after each operation that moves it (after each character with RetraceWait on), so that it is
// shown there and a resize keeps it.
//
// Attribute: the start attribute is the low byte of the one of the cell under the cursor,
// bit 7 kept: in the Windows console it is the background's intensity (`color 9e` is yellow on
// bright blue), not blink. The driver changes only bit 3, the foreground's intensity. Each
// cell is drawn with the console attribute's upper bits (grid, reverse video, underscore) as
// the start cell had them.
//
// Keys: ReadConsoleInputA, so that characters come in the console's code page, the PC's own
// codes; each event is mapped by PcKeyOf (console_key_event.h) into a queue. Virtual-terminal
// input is off while norv reads, so that keys come as key events, not escape sequences. Other
// events (mouse, focus, menu) are read and dropped.
//
// Ctrl-C and Ctrl-Break: processed input is off, so Ctrl-C arrives as a key; a console control
// handler notes Ctrl-Break (and a Ctrl-C sent by another program). Noted, it counts as a waiting
// key, and the next WriteText, NewLine or ReadKeyCode discards the waiting keys, draws "^C" and a
// line end, and throws BreakPressed; so does ActOnWaitingBreak, for a Ctrl-C that waits as a key
// or has been noted, at the end of the run and before an export replaces data.txt. A Ctrl-C that
// comes as a key even later, before the destructor puts processed input back, is taken out of
// the input by the destructor, which then ends the process as a break does: no key of norv's
// own is left for the shell. Closing the console window, logging off and shutting down
// end the process with BreakExitStatus at once, with the input mode restored and nothing drawn
// (and an export's unfinished file removed).
// The destructor gives back the input mode and the attribute found at the start.
#ifndef NORV_CONSOLE_WINDOWS_WINDOWS_CONSOLE_H_
#define NORV_CONSOLE_WINDOWS_WINDOWS_CONSOLE_H_

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace norv {

class WindowsConsole : public Console {
 public:
  // The longest an idle call gives away: a key ends the wait at once anyway.
  static constexpr DWORD IdleMs = 50;

  // Takes over the console: output is a console screen buffer (standard output), input the
  // console's input buffer (CONIN$, so that keys come even when standard input is redirected),
  // closed by the destructor. One console at a time per process.
  WindowsConsole(HANDLE output, HANDLE input);
  ~WindowsConsole() override;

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
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  void Idle() override;
  void SetRetraceWait(bool on) override { retraceWait_ = on; }
  bool RetraceWait() const override { return retraceWait_; }
  bool IsInteractive() const override { return true; }
  void WriteFailure(std::string_view message) override;
  void Flush() override { PlaceCursor(); }
  void ActOnWaitingBreak() override;

 private:
  static constexpr size_t QueueSize = 64;

  // Reads the window and the cursor from the console.
  void ReadWindow();
  // Takes in the input events that wait, without waiting; stops while the queue is full.
  void Poll();
  // Waits until input comes, a break is noted or timeoutMs pass (INFINITE: no limit).
  void WaitForInput(DWORD timeoutMs);
  void ActOnBreak();
  // Drops the input that waits and shows ^C on a line of its own.
  void DrawBreak();
  // Whether a Ctrl-C waits in the console's input as a key (processed input is off), other
  // input left where it is.
  bool BreakKeyWaiting() const;
  void Draw(std::string_view text);
  // Carries out the control code 7, 8, 10 or 13 as Draw meets it.
  void CarryOut(uint8_t control);
  // Draws the characters on the cursor's row from the cursor on; REQUIRES: they fit.
  void DrawCells(const wchar_t* characters, size_t count);
  void LineFeed();
  void ScrollUp();
  void Blank(SHORT bufferRow, SHORT firstColumn, DWORD count);
  void PlaceCursor();
  COORD BufferPosition(uint8_t column, uint8_t row) const;
  // The console attribute of each cell drawn or blanked: TextAttribute with the upper bits
  // found at the start.
  WORD CellAttribute() const { return WORD(upperAttributeBits_ | TextAttribute()); }

  HANDLE output_;
  HANDLE input_;
  KeptText kept_;
  DWORD savedInputMode_ = 0;
  WORD savedAttributes_ = DefaultAttribute;
  WORD upperAttributeBits_ = 0;
  SHORT left_ = 0, top_ = 0;  // the window's top-left cell in the buffer
  SHORT bufferColumns_ = 80, bufferRows_ = 25;
  int windowWidth_ = 0, windowHeight_ = 0;  // the window's own size, which may exceed 255
  uint8_t columns_ = 80, rows_ = 25;
  uint8_t column_ = 1, row_ = 1;
  bool retraceWait_ = false;
  uint8_t queue_[QueueSize];
  size_t queueStart_ = 0, queueCount_ = 0;
};

}  // namespace norv

#endif  // NORV_CONSOLE_WINDOWS_WINDOWS_CONSOLE_H_
