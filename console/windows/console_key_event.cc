#include "console/windows/console_key_event.h"

namespace norv {
namespace {

// Virtual-key codes of the keys that matter here (winuser.h's values).
enum VirtualKey : uint16_t {
  VkCancel = 0x03,  // Ctrl+Break
  VkBack = 0x08,
  VkTab = 0x09,
  VkReturn = 0x0D,
  VkMenu = 0x12,  // Alt
  VkEscape = 0x1B,
  VkSpace = 0x20,
  VkPrior = 0x21,
  VkNext = 0x22,
  VkEnd = 0x23,
  VkHome = 0x24,
  VkLeft = 0x25,
  VkUp = 0x26,
  VkRight = 0x27,
  VkDown = 0x28,
  VkInsert = 0x2D,
  VkDelete = 0x2E,
  VkF1 = 0x70,
  VkF11 = 0x7A,
  VkF12 = 0x7B,
  VkOem1 = 0xBA,  // ; on a US keyboard
  VkOemPlus = 0xBB,
  VkOemComma = 0xBC,
  VkOemMinus = 0xBD,
  VkOemPeriod = 0xBE,
  VkOem2 = 0xBF,  // /
  VkOem3 = 0xC0,  // `
  VkOem4 = 0xDB,  // [
  VkOem5 = 0xDC,  // backslash
  VkOem6 = 0xDD,  // ]
  VkOem7 = 0xDE,  // '
};

// The second codes of an extended key, as the BIOS gives them plain and with each modifier.
struct ExtendedKey {
  uint16_t virtualKey;
  uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedKey ExtendedKeys[] = {
    {VkHome, 71, 71, 119, 151},   {VkUp, 72, 72, 141, 152},    {VkPrior, 73, 73, 132, 153},
    {VkLeft, 75, 75, 115, 155},   {VkRight, 77, 77, 116, 157}, {VkEnd, 79, 79, 117, 159},
    {VkDown, 80, 80, 145, 160},   {VkNext, 81, 81, 118, 161},  {VkInsert, 82, 82, 146, 162},
    {VkDelete, 83, 83, 147, 163}, {VkF11, 133, 135, 137, 139}, {VkF12, 134, 136, 138, 140},
};

// The scan codes of the main block on a US keyboard, for a console that reports none.
struct MainKey {
  uint16_t virtualKey;
  uint8_t scanCode;
};

constexpr MainKey MainKeys[] = {
    {VkEscape, 1}, {'1', 2},         {'2', 3},        {'3', 4},         {'4', 5},
    {'5', 6},      {'6', 7},         {'7', 8},        {'8', 9},         {'9', 10},
    {'0', 11},     {VkOemMinus, 12}, {VkOemPlus, 13}, {VkBack, 14},     {VkTab, 15},
    {'Q', 16},     {'W', 17},        {'E', 18},       {'R', 19},        {'T', 20},
    {'Y', 21},     {'U', 22},        {'I', 23},       {'O', 24},        {'P', 25},
    {VkOem4, 26},  {VkOem6, 27},     {VkReturn, 28},  {'A', 30},        {'S', 31},
    {'D', 32},     {'F', 33},        {'G', 34},       {'H', 35},        {'J', 36},
    {'K', 37},     {'L', 38},        {VkOem1, 39},    {VkOem7, 40},     {VkOem3, 41},
    {VkOem5, 43},  {'Z', 44},        {'X', 45},       {'C', 46},        {'V', 47},
    {'B', 48},     {'N', 49},        {'M', 50},       {VkOemComma, 51}, {VkOemPeriod, 52},
    {VkOem2, 53},
};

PcKey Character(uint8_t code) {
  PcKey key;
  key.codes[0] = code;
  key.count = 1;
  return key;
}

PcKey Extended(uint8_t second) {
  PcKey key;
  key.codes[1] = second;
  key.count = 2;
  return key;
}

// F1 to F10 run in steps of one from 59 (plain), 84 (Shift), 94 (Ctrl) and 104 (Alt).
bool FindExtended(uint16_t virtualKey, ExtendedKey& found) {
  if (virtualKey >= VkF1 && virtualKey < VkF1 + 10) {
    const auto n = static_cast<uint8_t>(virtualKey - VkF1);
    found = {virtualKey, static_cast<uint8_t>(59 + n), static_cast<uint8_t>(84 + n),
             static_cast<uint8_t>(94 + n), static_cast<uint8_t>(104 + n)};
    return true;
  }
  for (const ExtendedKey& key : ExtendedKeys) {
    if (key.virtualKey == virtualKey) {
      found = key;
      return true;
    }
  }
  return false;
}

// The key's scan code in the main block, or 0 when it is not one of the main block's keys.
uint8_t MainBlockScanCode(const ConsoleKeyEvent& event) {
  for (const MainKey& key : MainKeys) {
    if (key.virtualKey != event.virtualKey) continue;
    // The hardware's own code where the console gives it: on another layout a letter sits on
    // another key, and the PC reports the key.
    if (event.scanCode != 0 && event.scanCode < 0x80) return static_cast<uint8_t>(event.scanCode);
    return key.scanCode;
  }
  return 0;
}

}  // namespace

PcKey PcKeyOf(const ConsoleKeyEvent& event) {
  if (!event.keyDown) {
    // Alt+numpad digits: the character composed comes with the release of Alt.
    if (event.virtualKey == VkMenu && event.character != 0) return Character(event.character);
    return {};
  }
  if (event.virtualKey == VkCancel || event.character == 3) {
    PcKey key;
    key.isBreak = true;
    return key;
  }

  const bool alt = (event.modifiers & (LeftAltPressed | RightAltPressed)) != 0;
  const bool ctrl = (event.modifiers & (LeftCtrlPressed | RightCtrlPressed)) != 0;
  const bool shift = (event.modifiers & ShiftPressed) != 0;

  if (ExtendedKey key; FindExtended(event.virtualKey, key)) {
    if (alt) return Extended(key.alt);
    if (ctrl) return Extended(key.ctrl);
    if (shift) return Extended(key.shift);
    return Extended(key.plain);
  }
  if (alt && !ctrl) {
    if (const uint8_t scan = MainBlockScanCode(event); scan != 0) {
      // The top row's 1 to 0, - and = give 120 to 131 with Alt, not their scan codes.
      if (scan >= 2 && scan <= 13) return Extended(static_cast<uint8_t>(scan + 118));
      return Extended(scan);
    }
  }
  if (event.virtualKey == VkTab && shift) return Extended(15);
  if (event.virtualKey == VkTab && ctrl) return Extended(148);
  if (event.character != 0) return Character(event.character);
  // The keys whose code does not depend on the layout, for a console that reports no character
  // for them (wine's gives Esc as its virtual key alone).
  switch (event.virtualKey) {
    case VkEscape:
      return Character(27);
    case VkReturn:
      return Character(13);
    case VkBack:
      return Character(8);
    case VkTab:
      return Character(9);
    case VkSpace:
      return Character(32);
  }
  // Ctrl+2 (Ctrl+@) types the NUL character, which the PC reports as 0, 3.
  if (event.virtualKey == '2' && ctrl) return Extended(3);
  return {};
}

}  // namespace norv
