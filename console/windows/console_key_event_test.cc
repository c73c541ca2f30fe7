/*
 * Checks PcKeyOf against a table of key events and the codes a PC keyboard gives for them. Down
 * and Up build the events, each row of KeyCases runs as a test of its own, and CodesOf turns the
 * result into a vector to compare. The break has a separate test, because the table's test expects
 * isBreak to be false.
 */
#include "console/windows/console_key_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norv {
namespace {

struct KeyCase {
  const char* name;
  ConsoleKeyEvent event;
  std::vector<int> codes;  // what the PC gives; empty: not a key
};

// The event's keyDown stays at its default of true. A scan code left at 0 makes PcKeyOf use its
// own US keyboard table.
ConsoleKeyEvent Down(uint16_t virtualKey, uint8_t character, uint32_t modifiers = 0,
                     uint16_t scanCode = 0) {
  ConsoleKeyEvent event;
  event.virtualKey = virtualKey;
  event.character = character;
  event.modifiers = modifiers;
  event.scanCode = scanCode;
  return event;
}

ConsoleKeyEvent Up(uint16_t virtualKey, uint8_t character) {
  ConsoleKeyEvent event = Down(virtualKey, character);
  event.keyDown = false;
  return event;
}

// Copies only count codes: an extended key keeps its leading 0, and no key gives an empty vector,
// not two zeros.
std::vector<int> CodesOf(const PcKey& key) {
  return std::vector<int>(key.codes, key.codes + key.count);
}

// F10 is 0x79, nine past F1, so it gives 59 + 9 = 68, and with Ctrl 94 + 9 = 103. Alt1 has scan
// code 2 and gives 2 + 118 = 120. Where an Alt case passes a scan code, that one wins: 16 for A,
// not the table's 30.
const KeyCase KeyCases[] = {
    {"Space", Down(0x20, ' '), {32}},
    {"Esc", Down(0x1B, 27), {27}},
    {"EscWithoutItsCharacter", Down(0x1B, 0), {27}},
    {"SpaceWithoutItsCharacter", Down(0x20, 0), {32}},
    {"Enter", Down(0x0D, 13), {13}},
    {"Backspace", Down(0x08, 8), {8}},
    {"LetterA", Down('A', 'a'), {'a'}},
    {"ShiftA", Down('A', 'A', ShiftPressed), {'A'}},
    {"CtrlA", Down('A', 1, LeftCtrlPressed), {1}},
    {"CodePageCharacter", Down(0xDE, 0x84), {0x84}},
    {"NumpadDigitWithNumLock", Down(0x68, '8'), {'8'}},
    {"Up", Down(0x26, 0), {0, 72}},
    {"Down", Down(0x28, 0), {0, 80}},
    {"Left", Down(0x25, 0), {0, 75}},
    {"Right", Down(0x27, 0), {0, 77}},
    {"Home", Down(0x24, 0), {0, 71}},
    {"End", Down(0x23, 0), {0, 79}},
    {"PgUp", Down(0x21, 0), {0, 73}},
    {"PgDn", Down(0x22, 0), {0, 81}},
    {"Ins", Down(0x2D, 0), {0, 82}},
    {"Del", Down(0x2E, 0), {0, 83}},
    {"F1", Down(0x70, 0), {0, 59}},
    {"F10", Down(0x79, 0), {0, 68}},
    {"F11", Down(0x7A, 0), {0, 133}},
    {"F12", Down(0x7B, 0), {0, 134}},
    {"ShiftF1", Down(0x70, 0, ShiftPressed), {0, 84}},
    {"CtrlF10", Down(0x79, 0, RightCtrlPressed), {0, 103}},
    {"AltF12", Down(0x7B, 0, LeftAltPressed), {0, 140}},
    {"CtrlLeft", Down(0x25, 0, LeftCtrlPressed), {0, 115}},
    {"AltDown", Down(0x28, 0, LeftAltPressed), {0, 160}},
    {"ShiftTab", Down(0x09, 9, ShiftPressed), {0, 15}},
    {"Tab", Down(0x09, 9), {9}},
    {"AltDWithoutScanCode", Down('D', 'd', LeftAltPressed), {0, 32}},
    {"AltDWithScanCode", Down('D', 'd', LeftAltPressed, 32), {0, 32}},
    {"AltCloseBracket", Down(0xDD, ']', LeftAltPressed), {0, 27}},
    {"AltOnAnotherLayoutReportsTheKey", Down('A', 'a', LeftAltPressed, 16), {0, 16}},
    {"Alt1", Down('1', '1', LeftAltPressed), {0, 120}},
    {"AltEquals", Down(0xBB, '=', RightAltPressed), {0, 131}},
    {"AltGrTypesItsCharacter", Down('Q', '@', RightAltPressed | LeftCtrlPressed), {'@'}},
    {"CtrlAt", Down('2', 0, LeftCtrlPressed), {0, 3}},
    {"KeyUp", Up('A', 'a'), {}},
    {"AltUpEndingANumpadEntry", Up(0x12, 0x9C), {0x9C}},
    {"LoneShift", Down(0x10, 0, ShiftPressed), {}},
    {"LoneCtrl", Down(0x11, 0, LeftCtrlPressed), {}},
    {"LoneAlt", Down(0x12, 0, LeftAltPressed), {}},
    {"CapsLock", Down(0x14, 0), {}},
    {"WindowsKey", Down(0x5B, 0), {}},
};

// GoogleTest finds this by argument-dependent lookup and shows the name in a failure instead of
// the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesThePcCodes) {
  const PcKey key = PcKeyOf(GetParam().event);
  EXPECT_FALSE(key.isBreak);
  EXPECT_EQ(CodesOf(key), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           // GoogleTest needs these names unique within the suite and free of
                           // spaces and punctuation such as +.
                           return std::string(info.param.name);
                         });

TEST(KeyMappingBreak, CtrlCAndCtrlBreakAreTheBreakAndNoKey) {
  // The first event is known by its character 3, the second by its virtual key 0x03 alone.
  for (const ConsoleKeyEvent& event :
       {Down('C', 3, LeftCtrlPressed), Down(0x03, 0, RightCtrlPressed)}) {
    const PcKey key = PcKeyOf(event);
    EXPECT_TRUE(key.isBreak);
    EXPECT_EQ(key.count, 0);
  }
  // PcKeyOf handles releases before it looks for the break, so character 3 has no effect here.
  EXPECT_FALSE(PcKeyOf(Up('C', 3)).isBreak) << "the release is nothing";
}

}  // namespace
}  // namespace norv
