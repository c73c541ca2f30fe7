// From a key event of the Windows console to the key codes of a PC keyboard.
//
// The Windows console reports each press and release of a key as an event: the virtual-key
// code (which key), the character it types in the console's code page (0 for none), the
// hardware scan code, and which modifiers are down. A PC reports a key as one code, or as 0
// followed by a scan code for an extended key:
//  - a character key: its character code (Enter 13, Esc 27, Ctrl+letter 1 to 26);
//  - arrows, Home, End, PgUp, PgDn, Ins, Del and F1 to F12: 0, then their code (Up 72,
//    F1 to F10 59 to 68, F11 133, F12 134), which Shift, Ctrl and Alt change as the BIOS does
//    (Shift+F1 84, Ctrl+Left 115, Alt+F1 104, ...); Shift+Tab is 0, 15;
//  - Alt with a key of the main block: 0, then that key's scan code (Alt+D 0, 32; Alt+] 0, 27),
//    except the top row's digits, - and =, which give 120 to 131. AltGr (Ctrl with Alt) types
//    characters, so a character it gives stays a character.
// A release is not a key, except the release of Alt that ends an Alt+numpad entry and carries
// the character composed; neither is a lone Shift, Ctrl, Alt, a lock key or a Windows key.
//
// Ctrl+C and Ctrl+Break are not keys either: they are the break, which the console acts on.
//
// Portable on purpose: the values are the console's own, copied into a plain struct, so the
// mapping is tested on every platform.
#ifndef NORV_CONSOLE_WINDOWS_CONSOLE_KEY_EVENT_H_
#define NORV_CONSOLE_WINDOWS_CONSOLE_KEY_EVENT_H_

#include <cstdint>

namespace norv {

// The fields of a KEY_EVENT_RECORD that decide the key.
struct ConsoleKeyEvent {
  bool keyDown = true;
  uint16_t repeatCount = 1;
  uint16_t virtualKey = 0;  // VK_...
  uint16_t scanCode = 0;    // the hardware's; 0 when the console gives none
  uint8_t character = 0;    // in the console's input code page; 0 for none
  uint32_t modifiers = 0;   // the dwControlKeyState bits below
};

// The modifier bits of dwControlKeyState.
inline constexpr uint32_t RightAltPressed = 0x0001;
inline constexpr uint32_t LeftAltPressed = 0x0002;
inline constexpr uint32_t RightCtrlPressed = 0x0004;
inline constexpr uint32_t LeftCtrlPressed = 0x0008;
inline constexpr uint32_t ShiftPressed = 0x0010;

// What one event gives: no code, one code, or 0 and a second code; or the break.
struct PcKey {
  uint8_t codes[2] = {0, 0};
  int count = 0;
  bool isBreak = false;
};

// One press of the key, whatever its repeat count (the caller repeats it).
PcKey PcKeyOf(const ConsoleKeyEvent& event);

}  // namespace norv

#endif  // NORV_CONSOLE_WINDOWS_CONSOLE_KEY_EVENT_H_
