// The console for a pipe or a file (`norv maleny | grep QLD`, `norv 4552 > out.txt`): the
// program's lines as plain text, nothing that exists only on a screen.
//
// Output: the text as drawn, each line end (NewLine or code 10) written as "\n". Codes 7, 8
// and 13 are dropped, since sound and moving back mean nothing in a file; so are the moves of
// MoveCursor and ClearToLineEnd. Any other control code, DEL, a C1 control in its UTF-8 form
// (C2 80..C2 9F) and each byte that is not part of a well-formed UTF-8 character is written as
// "?", so that no escape sequence ever reaches the output, whatever text the program is given
// (no byte 0x80 to 0x9F but inside a printable character's UTF-8). Each text is read on its
// own: a character split between two texts is two such bytes. Output collects in a fixed 64 KiB
// buffer and goes out with write(2) when the buffer is full and at Flush (and at
// AnswerComplete, for a person who types the input at a terminal). The room lent for whole lines
// (Console::LineRoom) is the rest of the buffer. WriteFailure flushes the results first, then
// writes the message and "\n" to the error descriptor.
//
// Lost output: the first write of the results that fails (any error; see write_all.h for what
// is retried) writes "norv: write error: <reason>" on the error descriptor and throws
// OutputFailed (console.h) from the call that made it, so that a listing stops there. From then
// on nothing more is written to either descriptor.
//
// Cursor: CursorColumn is 1 plus the characters (not UTF-8 continuation bytes) on the current
// line, at most 255; lines are never wrapped, so the window is 255 columns wide. CursorRow
// counts lines as a 25-row window that scrolls would: from 1 up to the bottom row 25.
//
// Keys: there are none. KeyAvailable is false and ReadKeyCode answers Esc at once.
//
// Interrupts: Ctrl-C and the system's requests to end (SIGINT, SIGTERM, SIGHUP and SIGQUIT; on
// Windows the console's control events) end the process with exit status 255 and write nothing
// more: what waits in the buffer is dropped (interrupt_exit.h). SIGPIPE keeps its default
// action, so a reader that goes away (`norv a | head -1`) ends the process silently (status
// 141), as it does grep, cat and seq; where SIGPIPE is ignored or blocked, the closed pipe is a
// write error (EPIPE) like any other.
#ifndef NORV_CONSOLE_PLAIN_PLAIN_CONSOLE_H_
#define NORV_CONSOLE_PLAIN_PLAIN_CONSOLE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/plain/interrupt_exit.h"

namespace norv {

class PlainConsole : public Console {
 public:
  // `answersOnTheirOwn`: AnswerComplete hands the output on (standard input is a terminal).
  explicit PlainConsole(int outFd = 1, int errFd = 2, bool answersOnTheirOwn = false);
  ~PlainConsole() override;

  void WriteText(std::string_view text) override;
  void NewLine() override;
  void ClearToLineEnd() override {}
  uint8_t CursorColumn() const override { return linesInRoom_ != 0 ? 1 : column_; }
  uint8_t CursorRow() const override {
    return static_cast<uint8_t>(std::min<uint32_t>(Rows, row_ + linesInRoom_));
  }
  void MoveCursor(uint8_t, uint8_t) override {}
  uint8_t WindowBottomRow() const override { return Rows - 1; }
  uint8_t WindowColumns() const override { return 255; }
  bool KeyAvailable() override { return false; }
  // Nobody can answer a prompt here; Esc stops whatever asked rather than leaving it waiting.
  uint8_t ReadKeyCode() override { return 27; }
  void Idle() override {}
  void SetRetraceWait(bool on) override { retraceWait_ = on; }
  bool RetraceWait() const override { return retraceWait_; }
  bool IsInteractive() const override { return false; }
  void WriteFailure(std::string_view message) override;
  void Flush() override;

 private:
  static constexpr uint8_t Rows = 25;
  static constexpr size_t BufferSize = 64 * 1024;

  // The buffer's bytes in use end at room_, where the room lent for whole lines begins.
  size_t Used() const { return size_t(room_ - buffer_.data()); }
  char* BufferEnd() const { return buffer_.data() + buffer_.size(); }
  // The lines ended in the room since the last of the console's own calls go into the cursor
  // before the next, which each of those calls makes first.
  void Settle() {
    if (linesInRoom_ != 0) [[unlikely]]
      TakeLinesInRoom();
  }
  void TakeLinesInRoom();
  char* MoreLineRoom(size_t size) override;

  // Text into the buffer with control codes made harmless; tracks the column when asked.
  void Put(std::string_view text, bool trackCursor);
  // What starts with a byte that is not printable ASCII: a line end, a control, a UTF-8
  // character or a byte that belongs to none; returns the bytes it took.
  size_t PutOther(std::string_view text, bool trackCursor);
  // Bytes into the buffer as they are.
  void Append(std::string_view bytes);
  void PutByte(char byte);
  // Hands the buffer to bufferFd_ and empties it; throws OutputFailed when the results cannot
  // be written.
  void Drain();

  int outFd_;
  int errFd_;
  int bufferFd_;  // where the buffer goes: outFd_, or errFd_ while a failure is written
  bool outFailed_ = false;
  uint8_t column_ = 1;
  uint8_t row_ = 1;
  bool retraceWait_ = false;
  // The process's first plain console (the program's only one) writes through a buffer in
  // static storage, which costs nothing at start-up: allocated, it is 64 KiB of the heap, a
  // brk call and the allocator's work, 1 to 3 microseconds of every run. A console made while
  // another holds it (tests make several) has its own, on the heap.
  std::unique_ptr<char[]> ownBuffer_;
  std::span<char, BufferSize> buffer_;
  InterruptExit interruptExit_;
};

}  // namespace norv

#endif  // NORV_CONSOLE_PLAIN_PLAIN_CONSOLE_H_
