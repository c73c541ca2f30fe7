#include "console/terminal/key_decoder.h"

#include <string_view>

namespace norv {
namespace {

constexpr uint8_t Esc = 27;

// The escape sequences a terminal sends for a key, in the canonical form the decoder reduces
// each variant to: a modifier parameter dropped (ESC [ 1 ; 5 A is ESC [ A), rxvt's modified "~"
// forms (ESC [ 5 ^) as plain "~" forms, rxvt's shifted arrows (ESC [ a) as plain arrows.
// Extended keys give 0 and their scan code; the few plain ones (the keypad in application mode)
// give one code.
struct KeySequence {
  std::string_view bytes;  // after the ESC
  uint8_t code;
  bool extended = true;
};

constexpr KeySequence KeySequences[] = {
    // Arrows, Home and End: CSI and SS3 (application cursor mode) forms.
    {"[A", 72},
    {"[B", 80},
    {"[C", 77},
    {"[D", 75},
    {"[H", 71},
    {"[F", 79},
    {"OA", 72},
    {"OB", 80},
    {"OC", 77},
    {"OD", 75},
    {"OH", 71},
    {"OF", 79},
    // The "~" forms: VT220 editing keys, with the Linux console's and rxvt's Home and End.
    {"[1~", 71},
    {"[7~", 71},
    {"[4~", 79},
    {"[8~", 79},
    {"[2~", 82},
    {"[3~", 83},
    {"[5~", 73},
    {"[6~", 81},
    // F1 to F4: SS3 (xterm), CSI when modified (xterm), "~" (VT220, rxvt), and the Linux console.
    {"OP", 59},
    {"OQ", 60},
    {"OR", 61},
    {"OS", 62},
    {"[P", 59},
    {"[Q", 60},
    {"[R", 61},
    {"[S", 62},
    {"[11~", 59},
    {"[12~", 60},
    {"[13~", 61},
    {"[14~", 62},
    {"[[A", 59},
    {"[[B", 60},
    {"[[C", 61},
    {"[[D", 62},
    {"[[E", 63},
    // F5 to F12.
    {"[15~", 63},
    {"[17~", 64},
    {"[18~", 65},
    {"[19~", 66},
    {"[20~", 67},
    {"[21~", 68},
    {"[23~", 133},
    {"[24~", 134},
    // Shift+Tab.
    {"[Z", 15},
    // The keypad in application mode: its keys as the characters they stand for.
    {"OM", 13, false},
    {"Oj", '*', false},
    {"Ok", '+', false},
    {"Ol", ',', false},
    {"Om", '-', false},
    {"On", '.', false},
    {"Oo", '/', false},
    {"Op", '0', false},
    {"Oq", '1', false},
    {"Or", '2', false},
    {"Os", '3', false},
    {"Ot", '4', false},
    {"Ou", '5', false},
    {"Ov", '6', false},
    {"Ow", '7', false},
    {"Ox", '8', false},
    {"Oy", '9', false},
};

// Alt with a key: ESC and the key's character, giving 0 and the key's scan code.
struct AltKey {
  char character;
  uint8_t scanCode;
};

constexpr AltKey AltKeys[] = {
    {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},  {'i', 23},
    {'o', 24},  {'p', 25},  {'a', 30},  {'s', 31},  {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},
    {'j', 36},  {'k', 37},  {'l', 38},  {'z', 44},  {'x', 45},  {'c', 46},  {'v', 47},  {'b', 48},
    {'n', 49},  {'m', 50},  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125},
    {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'[', 26},  {']', 27},
};

constexpr uint8_t CtrlAtScanCode = 3;  // Ctrl+@ (Ctrl+2, Ctrl+Space) sends NUL

bool IsFinal(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool IsParameter(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void Emit(DecodedKeys& out, uint8_t code) {
  if (out.count < static_cast<int>(sizeof out.codes)) out.codes[out.count++] = code;
}

void EmitExtended(DecodedKeys& out, uint8_t scanCode) {
  Emit(out, 0);
  Emit(out, scanCode);
}

// Emits the key a canonical sequence stands for; an unknown one gives nothing.
void EmitSequence(std::string_view canonical, DecodedKeys& out) {
  for (const KeySequence& key : KeySequences) {
    if (key.bytes != canonical) continue;
    if (key.extended) {
      EmitExtended(out, key.code);
    } else {
      Emit(out, key.code);
    }
    return;
  }
}

// Emits Alt with the key of character c; false when that has no code.
bool EmitAlt(char c, DecodedKeys& out) {
  char key = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const AltKey& alt : AltKeys) {
    if (alt.character == key) {
      EmitExtended(out, alt.scanCode);
      return true;
    }
  }
  return false;
}

}  // namespace

DecodedKeys KeyDecoder::Feed(uint8_t byte) {
  DecodedKeys out;
  switch (state_) {
    case State::Ground:
      Ground(byte, out);
      break;
    case State::Escape:
      Escape(byte, out);
      break;
    case State::Csi:
      if (length_ == 1 && byte == '[') {
        state_ = State::LinuxFunction;
        Append(byte);
      } else if (byte == '$' || IsFinal(byte)) {
        // rxvt ends its modified "~" forms with "$" (Shift), which is a CSI intermediate byte.
        Append(byte);
        CompleteCsi(out);
      } else if (IsParameter(byte)) {
        if (!Append(byte)) state_ = State::TooLong;
      } else {
        BreakOff(byte, out);
      }
      break;
    case State::LinuxFunction:
      if (IsFinal(byte)) {
        Append(byte);
        state_ = State::Ground;
        EmitSequence(std::string_view(sequence_, length_), out);
      } else {
        BreakOff(byte, out);
      }
      break;
    case State::Ss3:
      if (IsFinal(byte)) {
        Append(byte);
        CompleteSs3(out);
      } else if (IsDigit(static_cast<char>(byte)) || byte == ';') {
        if (!Append(byte)) state_ = State::TooLong;
      } else {
        BreakOff(byte, out);
      }
      break;
    case State::TooLong:
      // Swallowed up to its final byte.
      if (byte == '$' || IsFinal(byte)) {
        state_ = State::Ground;
      } else if (!IsParameter(byte)) {
        BreakOff(byte, out);
      }
      break;
    case State::Utf8:
      if ((byte & 0xC0) == 0x80) {
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--continuationsLeft_ == 0) CompleteUtf8(out);
      } else {
        BreakOff(byte, out);
      }
      break;
  }
  return out;
}

DecodedKeys KeyDecoder::Expire() {
  DecodedKeys out;
  switch (state_) {
    case State::Escape:
      Emit(out, Esc);
      break;
    case State::Csi:
    case State::Ss3:
      // ESC [ and ESC O alone were Alt+[ and Alt+O; anything longer is an unfinished sequence.
      if (length_ == 1) EmitAlt(sequence_[0], out);
      break;
    case State::Utf8:
      if (!altPrefix_) Emit(out, lead_);
      break;
    default:
      break;
  }
  state_ = State::Ground;
  return out;
}

void KeyDecoder::Ground(uint8_t byte, DecodedKeys& out) {
  if (byte == Esc) {
    state_ = State::Escape;
  } else if (byte == 0) {
    EmitExtended(out, CtrlAtScanCode);
  } else if (byte == '\n') {
    Emit(out, '\r');  // Enter, whether the terminal sends CR or LF
  } else if (byte == 0x7F) {
    Emit(out, '\b');  // Backspace
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::Utf8;
    lead_ = byte;
    continuationsLeft_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    codePoint_ = byte & (0x3F >> continuationsLeft_);
    altPrefix_ = false;
  } else {
    // ASCII, and a byte that starts no UTF-8 character (a terminal in an 8-bit code page): the
    // code itself.
    Emit(out, byte);
  }
}

void KeyDecoder::Escape(uint8_t byte, DecodedKeys& out) {
  state_ = State::Ground;
  if (byte == Esc) {
    // Two ESCs: the first was the Esc key; the second may begin a sequence.
    Emit(out, Esc);
    state_ = State::Escape;
    return;
  }
  if (byte == '[' || byte == 'O') {
    // Either Alt+[ or Alt+O, or the start of a sequence: only the next byte, or none, tells.
    state_ = byte == '[' ? State::Csi : State::Ss3;
    length_ = 0;
    Append(byte);
    return;
  }
  if (byte >= 0xC2 && byte <= 0xF4) {
    Ground(byte, out);
    altPrefix_ = true;
    return;
  }
  // Alt with a key that has no code of its own here is swallowed.
  EmitAlt(static_cast<char>(byte), out);
}

bool KeyDecoder::Append(uint8_t byte) {
  if (length_ == static_cast<int>(sizeof sequence_)) return false;
  sequence_[length_++] = static_cast<char>(byte);
  return true;
}

void KeyDecoder::CompleteCsi(DecodedKeys& out) {
  state_ = State::Ground;
  // sequence_ is "[", parameters, final.
  std::string_view parameters(sequence_ + 1, length_ - 2);
  char final = sequence_[length_ - 1];
  int count = 1;
  for (char c : parameters) {
    if (c == ';') {
      ++count;
    } else if (!IsDigit(c)) {
      return;  // private parameters (mouse reports and the like): not a key
    }
  }
  if (count > 2) return;
  // The first parameter says which key; a second one is the modifier, which is dropped.
  std::string_view key = parameters.substr(0, parameters.find(';'));
  if (final == '$' || final == '^' || final == '@') final = '~';
  if (final >= 'a' && final <= 'd') final = static_cast<char>(final - 'a' + 'A');
  if (final != '~' && (key == "1" || key.empty())) key = "";
  char canonical[sizeof sequence_ + 1];
  int length = 0;
  canonical[length++] = '[';
  for (char c : key) canonical[length++] = c;
  canonical[length++] = final;
  EmitSequence(std::string_view(canonical, length), out);
}

void KeyDecoder::CompleteSs3(DecodedKeys& out) {
  state_ = State::Ground;
  // An old xterm puts the modifier between the O and the final byte: dropped.
  char final = sequence_[length_ - 1];
  if (final >= 'a' && final <= 'd') final = static_cast<char>(final - 'a' + 'A');
  char canonical[2] = {'O', final};
  EmitSequence(std::string_view(canonical, 2), out);
}

void KeyDecoder::CompleteUtf8(DecodedKeys& out) {
  state_ = State::Ground;
  if (altPrefix_) return;
  // The PC's codes reach as far as Latin-1 (two-byte forms led by C2 or C3); a character beyond
  // has no code and is swallowed like an unknown key.
  if (lead_ <= 0xC3) Emit(out, static_cast<uint8_t>(codePoint_));
}

void KeyDecoder::BreakOff(uint8_t byte, DecodedKeys& out) {
  if (state_ == State::Utf8 && !altPrefix_) Emit(out, lead_);
  state_ = State::Ground;
  Ground(byte, out);
}

}  // namespace norv
