/*
 * Alternates idling and polling until a key waits, then reads its one or two codes.
 */
#include "console/keyboard_wait.h"

namespace norv {

uint8_t WaitKey(Console& console) {
  do {
    console.Idle();
  } while (!console.KeyAvailable());
  const uint8_t code = console.ReadKeyCode();
  if (code != 0) return code;
  return console.ReadKeyCode();
}

}  // namespace norv
