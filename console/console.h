// The console that norv draws on: one window (the whole screen), a cursor, a current
// character attribute and a keyboard, in the manner of a PC text-mode console.
//
// Four consoles implement it: ScreenConsole (cells in memory, a scripted keyboard; the
// oracle of the tests), TerminalConsole (a VT/ANSI terminal on standard output, keys from the
// controlling terminal), WindowsConsole (the Windows console, through its API) and PlainConsole
// (a pipe or a file: plain lines, no keys). Code outside
// console/ knows only this interface; it asks IsInteractive() when it needs to know whether
// anyone is looking.
//
// Coordinates are 1-based within the window: column 1 is the left edge, row 1 the top row.
#ifndef NORV_CONSOLE_CONSOLE_H_
#define NORV_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/kept_text.h"

namespace norv {

// Bits of the character attribute: 0-3 foreground (bit 3 high intensity), 4-6 background,
// 7 blink (in the Windows console: the background's intensity). Attribute 7 is light grey on
// black, which terminals show as their default colours.
inline constexpr uint8_t HighIntensity = 0x08;
inline constexpr uint8_t DefaultAttribute = 0x07;

// Thrown by WriteText, NewLine or ReadKeyCode once a Ctrl-Break (Ctrl-C) is noted: the console
// has already discarded the waiting keys and written "^C" and a line end. Whoever owns the
// process ends it with exit status BreakExitStatus; nothing else is written.
struct BreakPressed {};
inline constexpr int BreakExitStatus = 255;

// Thrown by the plain console's WriteText, NewLine, WriteFailure or Flush when its output could
// not be written (a full disk, a closed standard output, a closed pipe while SIGPIPE is
// ignored): the console has already written "norv: write error: " and the system's reason on
// standard error, and writes nothing more. Whoever owns the process ends it with exit status
// RunFailedStatus.
struct OutputFailed {};

// The exit status of a run that failed: its output could not be written, or the export did not
// complete. Results that never arrived must not look like a success.
inline constexpr int RunFailedStatus = 1;

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // The current attribute; every later draw, clear or scroll uses the value current then.
  uint8_t TextAttribute() const { return textAttribute_; }
  void SetTextAttribute(uint8_t attribute) { textAttribute_ = attribute; }

  // Draws text at the cursor and leaves the cursor after it. A character drawn in the last
  // column sends the cursor on as NewLine does. Codes 7, 8, 10 and 13 act as bell, backspace,
  // line feed and carriage return.
  virtual void WriteText(std::string_view text) = 0;
  // Cursor to column 1 of the next row; on the bottom row the window scrolls up one row and the
  // new bottom row is blank in the current attribute.
  virtual void NewLine() = 0;
  // Blanks the cursor's row from the cursor to the right edge; the cursor stays.
  virtual void ClearToLineEnd() = 0;

  // The cursor's column and row as the console counts them. A console that cannot see its
  // screen's cursor (the terminal console asks nothing, see terminal_console.h) counts from an
  // assumed start, column 1 of the bottom row: the row is then the screen's once the cursor has
  // been on the bottom row, and a row given relative to it (CursorRow() - 1) is always right.
  virtual uint8_t CursorColumn() const = 0;
  virtual uint8_t CursorRow() const = 0;
  // A column or row of 0 or outside the window leaves the cursor where it is.
  virtual void MoveCursor(uint8_t column, uint8_t row) = 0;
  // The 0-based bottom row: the number of rows minus 1.
  virtual uint8_t WindowBottomRow() const = 0;
  virtual uint8_t WindowColumns() const = 0;
  // Takes the window's size anew if it has changed (a terminal's window was resized) since the
  // last call; WindowBottomRow and WindowColumns change only here. Whoever lays text out by
  // the window's size calls it where a new layout can begin. The cursor stays in the window.
  // Returns whether what was drawn before may no longer stand where it was drawn: the size has
  // changed, or the program was continued after a stop (the shell had the screen meanwhile).
  virtual bool FollowWindowSize() { return false; }
  // Blanks the whole window in the current attribute, with the cursor at column 1, row 1.
  virtual void ClearWindow() {}

  // The console's own copy of the text it draws (kept_text.h), for whoever must draw lines
  // again: every face where someone looks (IsInteractive) keeps one and adds to it every text
  // that WriteText draws; the plain console keeps none.
  KeptText& Kept() { return *kept_; }

  // The text drawn from here on is a prompt, there only while the program waits for a key:
  // should the process be ended by a signal while it shows, it is erased, also where it has
  // wrapped onto the rows below. It stops being one when it is cleared from its start, or when
  // the cursor leaves its row other than by that wrap.
  virtual void MarkPromptStart() {}

  // The keys typed so far are about to be drained: a key still undecided is decided now, by
  // what has arrived (a lone Esc, which the start of a longer key's sequence could otherwise
  // follow, is the Esc key). A wait for a key decides such a key by time instead.
  virtual void SettleKeys() {}
  // True when a key code waits (or a Ctrl-Break has been noted); consumes nothing.
  virtual bool KeyAvailable() = 0;
  // The next key code, waiting if there is none. An extended key gives 0, then its second
  // code at the next call.
  virtual uint8_t ReadKeyCode() = 0;
  // The system's idle call: gives the processor away for a short while, or until a key
  // arrives, so that a wait for a key costs nothing.
  virtual void Idle() = 0;

  // When on, every character drawn is handed on at once rather than buffered; what is shown is
  // the same either way. The display's retrace that a PC waited for has no counterpart on a
  // terminal or the Windows console, so handing each character on at once is its form here:
  // the switch keeps its meaning, set by the adapter probe, and the output its bytes.
  virtual void SetRetraceWait(bool on) = 0;
  virtual bool RetraceWait() const = 0;

  // Whether a person is looking: false for a pipe or a file, where everything that exists only
  // on a screen (progress, paging prompts) is left out.
  virtual bool IsInteractive() const = 0;

  // One step for a whole line where the console allows it: LineRoom gives room for `size`
  // bytes (at most 1024) in the output itself, for the caller to form a line there, and
  // EndLineInRoom hands on its first `length` bytes (fewer than `size`) and a line end,
  // exactly as WriteText of them and NewLine would. REQUIRES: the line is printable ASCII
  // (0x20 to 0x7E), which every console passes on as it is; other text goes through WriteText,
  // which makes it harmless. Only a console that nobody looks at takes a line whole; one that
  // draws on a screen gives nullptr, and the line is drawn piece by piece. Both are inline, on
  // the room the console lends (room_), and LineRoom calls the console only when that runs
  // short: a result line of `norv e` costs some 60 instructions so, against 170 piece by piece.
  // Always inline: a listing built for size that calls it from two places would call it out of
  // line, 6 instructions more a line.
  [[gnu::always_inline]] char* LineRoom(size_t size) {
    return size <= size_t(roomEnd_ - room_) ? room_ : MoreLineRoom(size);
  }
  // Whether the room lent holds `size` bytes as it is, without asking the console for more,
  // so that LineRoom gives it: for a caller whose every other case goes out of line.
  [[gnu::always_inline]] bool LendsLineRoom(size_t size) const {
    return size <= size_t(roomEnd_ - room_);
  }
  [[gnu::always_inline]] void EndLineInRoom(size_t length) {
    room_[length] = '\n';
    room_ += length + 1;
    ++linesInRoom_;
  }

  // The answer to the input read so far is drawn whole. Where that input comes from a person
  // at a terminal, who waits for it before typing the next, it is handed on now; elsewhere it
  // waits in the buffer with the rest.
  void AnswerComplete() {
    if (answersAlone_) Flush();
  }

  // Writes a failure message as one line of its own. On a screen it is WriteText and NewLine;
  // on the plain console it goes to standard error, away from the results.
  virtual void WriteFailure(std::string_view message) = 0;

  // Hands everything drawn so far on to the display. The process owner calls it before exit.
  virtual void Flush() = 0;

  // Acts on a Ctrl-Break (Ctrl-C) that has come and not been acted on, as WriteText would
  // (BreakPressed); nothing when none has. For where a break could otherwise go unseen: before
  // an export replaces data.txt, and as the run ends. A console whose breaks end the process
  // at once, from a signal or control handler, has nothing to do here.
  virtual void ActOnWaitingBreak() {}

 protected:
  // The output's room that a console lends for whole lines, [room_, roomEnd_), whose line end
  // is the byte 10; empty where it lends none. What EndLineInRoom adds is the console's own
  // output from then on, and room_ moves past it.
  char* room_ = nullptr;
  char* roomEnd_ = nullptr;
  // The lines ended in the room since the console last took them into its cursor.
  uint32_t linesInRoom_ = 0;
  // Whether each complete answer is handed on at once (AnswerComplete).
  bool answersAlone_ = false;
  // LineRoom when the room lent is short: room for `size` bytes lent anew, or nullptr.
  virtual char* MoreLineRoom(size_t) { return nullptr; }
  // A face that keeps a copy gives it here, once, at its construction.
  void KeepIn(KeptText& kept) { kept_ = &kept; }
  // The faces' WriteText calls it with the text it is given.
  void Keep(std::string_view text) { kept_->Add(text, textAttribute_); }

 private:
  uint8_t textAttribute_ = DefaultAttribute;
  // The face's own: a pointer, so that the interface itself stays without a destructor of its
  // own (its table of virtual functions is then never needed in the program).
  KeptText* kept_ = nullptr;
};

}  // namespace norv

#endif  // NORV_CONSOLE_CONSOLE_H_
