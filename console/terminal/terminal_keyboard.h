// The keyboard of the terminal console: the bytes the terminal sends, read from its descriptor
// without blocking the program, decoded (KeyDecoder) into a queue of PC key codes.
//
// Reading stops while the queue is full, so further keys wait in the terminal driver: nothing
// typed ahead is lost. An escape sequence left open is settled once no byte has come for
// EscWaitMs, which decides a lone Esc.
#ifndef NORV_CONSOLE_TERMINAL_TERMINAL_KEYBOARD_H_
#define NORV_CONSOLE_TERMINAL_TERMINAL_KEYBOARD_H_

#include <cstdint>

#include "console/terminal/key_decoder.h"

namespace norv {

class TerminalKeyboard {
 public:
  // Long enough for the rest of a sequence sent at once, short enough that Esc at a prompt
  // answers without a noticeable pause.
  static constexpr int EscWaitMs = 40;

  enum class Wait { Input, TimedOut, Interrupted, TerminalGone };

  explicit TerminalKeyboard(int fd) : fd_(fd) {}
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

  // Takes in what has arrived, without waiting.
  void Poll();
  // Waits up to timeoutMs (-1: without limit) for new keys: Input once some came,
  // Interrupted when a signal came first, including one that came before the wait began but
  // after the caller last looked (terminal_mode.h's wake pipe).
  Wait WaitForInput(int timeoutMs);

  // A lone ESC as the last byte that has arrived is the Esc key now, without the Esc wait: had
  // it begun a sequence, the rest would have come with it. For keys typed ahead, where no wait
  // is made; an ESC followed by a key in the same read stays that key with Alt.
  void SettleLoneEsc();

  bool HasKey() const { return count_ > 0; }
  // REQUIRES: HasKey().
  uint8_t PopKey();
  // Throws away the queued keys, a half-read sequence and what the terminal driver holds.
  void Discard();

 private:
  static constexpr int Capacity = 64;
  // A decoded byte gives at most this many codes (DecodedKeys).
  static constexpr int CodesPerByte = 3;

  // Reads what is there (without blocking) into the decoder; false when the terminal is gone.
  bool ReadAvailable(bool& gotInput);
  // Settles an open sequence whose Esc wait is over.
  bool ExpireIfDue();
  void Take(const DecodedKeys& keys);
  int Room() const { return Capacity - count_; }
  static long long NowMs();

  int fd_;
  KeyDecoder decoder_;
  long long escDeadlineMs_ = 0;  // when an open sequence is settled, on the monotonic clock
  uint8_t queue_[Capacity];
  int first_ = 0;
  int count_ = 0;
};

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_TERMINAL_KEYBOARD_H_
