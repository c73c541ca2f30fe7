// Waiting for one key at a prompt, with the idle time handed to the system.
#ifndef NORV_CONSOLE_KEYBOARD_WAIT_H_
#define NORV_CONSOLE_KEYBOARD_WAIT_H_

#include <cstdint>

#include "console/console.h"

namespace norv {

// Makes the idle call, then asks KeyAvailable, until a key waits (so a key already waiting
// still costs one idle call), and returns its code. An extended key (0, then a second code)
// is read whole and gives its second code alone: Alt+D (0, 32) answers as Space, Alt+] (0, 27)
// as Esc. A Ctrl-Break counts as a waiting key; the read that follows throws BreakPressed.
// May wait without limit: a console that never has a key (IsInteractive false) must not be
// asked.
uint8_t WaitKey(Console& console);

}  // namespace norv

#endif  // NORV_CONSOLE_KEYBOARD_WAIT_H_
