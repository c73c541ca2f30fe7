// A console in memory, the screen that the in-process tests look at.
//
// The window is a grid of cells, each a character byte and an attribute byte, that starts
// blank (' ') in attribute 7 with the cursor at column 1, row 1. Drawing follows the PC text
// console exactly: a character drawn in the last column sends the cursor to column 1 of the
// next row at once, scrolling on the bottom row; a scroll and ClearToLineEnd blank in the
// current TextAttribute; MoveCursor ignores a column or row of 0 or outside the window; 7 rings
// the bell (counted, nothing drawn), 8 steps left (never past column 1), 10 goes down one row
// keeping the column, 13 goes to column 1.
//
// The keyboard is a script. The console counts its polls: each KeyAvailable or ReadKeyCode
// call is one, counted from 1. A scripted key arrives at the poll its test names (0: waiting
// before the program starts) and is read in the order it was typed among keys that arrive at
// the same poll. ReadKeyCode with nothing waiting moves the count on to the next arrival, and
// throws std::logic_error when no key or break is left to come, so that a test never hangs;
// so does Idle, the other half of a wait.
// A Ctrl-Break noted at a poll makes KeyAvailable true; the next WriteText, NewLine or
// ReadKeyCode discards the waiting keys, draws "^C" and a line end and throws BreakPressed.
#ifndef NORV_TESTS_SUPPORT_SCREEN_CONSOLE_H_
#define NORV_TESTS_SUPPORT_SCREEN_CONSOLE_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace norv {

class ScreenConsole : public Console {
 public:
  // REQUIRES: columns and rows at least 1 (std::invalid_argument otherwise).
  explicit ScreenConsole(uint8_t columns = 80, uint8_t rows = 25);

  // Screen contents, 1-based column and row; std::out_of_range outside the window.
  char CellChar(uint8_t column, uint8_t row) const;
  uint8_t CellAttribute(uint8_t column, uint8_t row) const;
  bool IsHighIntensity(uint8_t column, uint8_t row) const;  // attribute bit 3
  // The row's characters with trailing blanks trimmed.
  std::string RowText(uint8_t row) const;
  // Every row as RowText gives it, with the empty rows at the bottom dropped.
  std::vector<std::string> Lines() const;
  // RowText with each run of high-intensity cells wrapped in [ ], e.g. "[MALE]NY......". Only
  // the cells up to the last non-blank one count, so a bold clear to the edge adds nothing.
  std::string HighlightedText(uint8_t row) const;

  // The keyboard script; arrivesAtPoll as described at the top.
  void TypeKey(uint8_t code, int arrivesAtPoll = 0);
  void TypeKeys(std::string_view codes, int arrivesAtPoll = 0);
  void TypeExtendedKey(uint8_t secondCode, int arrivesAtPoll = 0);  // 0, then secondCode
  void TypeBreak(int arrivesAtPoll = 0);
  // The window takes a new size at a poll, as a terminal's window resized by its user: what the
  // cells then show is the terminal's business, here a '#' in every cell, so that only what is
  // drawn afresh shows text; the cursor stays where it was, inside the window. The next
  // FollowWindowSize takes the size and says so.
  void ResizeWindow(uint8_t columns, uint8_t rows, int atPoll);

  int Polls() const { return polls_; }
  int IdleCalls() const { return idleCalls_; }
  int Bells() const { return bells_; }
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  // The messages given to WriteFailure, in order; each is also drawn as WriteText and NewLine.
  std::vector<std::string> Failures() const { return failures_; }

  void WriteText(std::string_view text) override;
  bool FollowWindowSize() override;
  void ClearWindow() override;
  void NewLine() override;
  void ClearToLineEnd() override;
  uint8_t CursorColumn() const override { return column_; }
  uint8_t CursorRow() const override { return row_; }
  void MoveCursor(uint8_t column, uint8_t row) override;
  uint8_t WindowBottomRow() const override { return static_cast<uint8_t>(rows_ - 1); }
  uint8_t WindowColumns() const override { return columns_; }
  bool KeyAvailable() override;
  uint8_t ReadKeyCode() override;
  // Counts the call; throws std::logic_error when nothing waits and the script has nothing left
  // to come, since a wait for a key would then never end.
  void Idle() override;
  void SetRetraceWait(bool on) override { retraceWait_ = on; }
  bool RetraceWait() const override { return retraceWait_; }
  bool IsInteractive() const override { return interactive_; }
  void WriteFailure(std::string_view message) override;
  void Flush() override {}

 private:
  struct Cell {
    char character;
    uint8_t attribute;
  };
  struct ScriptedKey {
    uint8_t code;
    int arrivesAtPoll;
  };

  size_t CellIndex(uint8_t column, uint8_t row) const;  // checked
  Cell& CellAt(uint8_t column, uint8_t row) { return cells_[(row - 1) * columns_ + column - 1]; }
  // The drawing itself, with no look at a pending break.
  void Draw(char character);
  void LineFeed();  // down one row, scrolling on the bottom row
  void ScrollUp();
  bool KeyArrived() const;
  bool BreakNoted() const;
  // If a break is noted: discards the waiting keys, draws "^C" and a line end, throws.
  void TakeBreak();

  KeptText kept_;
  uint8_t columns_;
  uint8_t rows_;
  std::vector<Cell> cells_;
  uint8_t column_ = 1;
  uint8_t row_ = 1;
  std::deque<ScriptedKey> keys_;  // in order of arrival, then of typing
  std::deque<int> breaks_;        // arrival polls, in order
  struct ScriptedResize {
    uint8_t columns, rows;
    int atPoll;
  };
  std::deque<ScriptedResize> resizes_;  // in order of their polls
  bool resized_ = false;                // since the last FollowWindowSize
  void TakeResizes();
  int polls_ = 0;
  int idleCalls_ = 0;
  int bells_ = 0;
  bool interactive_ = true;
  bool retraceWait_ = false;
  std::vector<std::string> failures_;
};

}  // namespace norv

#endif  // NORV_TESTS_SUPPORT_SCREEN_CONSOLE_H_
