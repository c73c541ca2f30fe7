// From the bytes a terminal sends to the key codes of a PC keyboard.
//
// A terminal sends a key as one byte (a character or a control code), as a UTF-8 character, or as
// an escape sequence: ESC [ parameters final (CSI), ESC O final (SS3), ESC [ [ letter (the Linux
// console's F1 to F5), or ESC and a character for Alt with that key. A PC reports a key as one
// code, or as 0 followed by a scan code for an extended key (arrows, function keys, Alt
// combinations).
//
// The decoder is fed one byte at a time and hands out whole keys only:
//  - a sequence it knows gives its codes when its last byte arrives;
//  - a sequence it does not know, or one broken off by a control code, is swallowed whole;
//  - a sequence still open when no byte has come for a while (the Esc wait, the caller's clock)
//    is settled by Expire(): a lone ESC is the Esc key, ESC [ and ESC O are Alt+[ and Alt+O,
//    anything longer is swallowed.
// So every run of bytes, followed by Expire(), ends in whole keys and nothing pending.
//
// The console never asks for the cursor position, so a position report (ESC [ row ; column R)
// can only be a late answer to some other program's query: like any sequence it does not know,
// it is swallowed whole (ESC [ 1 ; 2 R is Shift+F3, as the terminal means it).
#ifndef NORV_CONSOLE_TERMINAL_KEY_DECODER_H_
#define NORV_CONSOLE_TERMINAL_KEY_DECODER_H_

#include <cstdint>

namespace norv {

// What one byte (or Expire) completes: up to three key codes (a broken-off UTF-8 character, then
// Ctrl+@, which is 0 and 3).
struct DecodedKeys {
  uint8_t codes[3];
  int count = 0;
};

class KeyDecoder {
 public:
  DecodedKeys Feed(uint8_t byte);
  // No byte came within the Esc wait: settles what is pending.
  DecodedKeys Expire();
  // Whether a sequence is open, so that the caller should start or keep its Esc wait.
  bool Pending() const { return state_ != State::Ground; }
  // Whether what is pending is an ESC alone, which Expire() would make the Esc key.
  bool LoneEscPending() const { return state_ == State::Escape; }
  // Forgets a pending sequence (the waiting keys are being thrown away).
  void Reset() { state_ = State::Ground; }

 private:
  enum class State { Ground, Escape, Csi, LinuxFunction, Ss3, TooLong, Utf8 };

  void Ground(uint8_t byte, DecodedKeys& out);
  void Escape(uint8_t byte, DecodedKeys& out);
  // Adds a parameter or final byte to the open sequence; false when it is full.
  bool Append(uint8_t byte);
  void CompleteCsi(DecodedKeys& out);
  void CompleteSs3(DecodedKeys& out);
  void CompleteUtf8(DecodedKeys& out);
  // Ends an open sequence broken off by byte, which then counts as a byte of its own.
  void BreakOff(uint8_t byte, DecodedKeys& out);

  State state_ = State::Ground;
  // The open escape sequence after its ESC, e.g. "[1;5A".
  char sequence_[16];
  int length_ = 0;
  // The open UTF-8 character.
  uint8_t lead_ = 0;
  uint32_t codePoint_ = 0;
  int continuationsLeft_ = 0;
  bool altPrefix_ = false;  // the character came after ESC: Alt with a non-ASCII key
};

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_KEY_DECODER_H_
