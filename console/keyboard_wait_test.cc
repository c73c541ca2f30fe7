#include "console/keyboard_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_console.h"

namespace norv {
namespace {

TEST(WaitKey, KeyAlreadyWaitingCostsOneIdleCall) {
  ScreenConsole screen;
  screen.TypeKey(' ');
  EXPECT_EQ(WaitKey(screen), ' ');
  EXPECT_EQ(screen.IdleCalls(), 1);
  EXPECT_EQ(screen.Polls(), 2);  // one KeyAvailable, one ReadKeyCode
}

TEST(WaitKey, IdlesBeforeEveryTestUntilKeyArrives) {
  ScreenConsole screen;
  screen.TypeKey('x', 5);
  EXPECT_EQ(WaitKey(screen), 'x');
  EXPECT_EQ(screen.IdleCalls(), 5);
  EXPECT_EQ(screen.Polls(), 6);
}

// Plain keys come back as they are; an extended key gives its second code alone, and both of
// its codes are gone afterwards.
struct KeyCase {
  const char* name;
  bool extended;
  uint8_t code;
};

TEST(WaitKey, ExtendedKeyGivesSecondCodeAndIsConsumedWhole) {
  const KeyCase cases[] = {
      {"Space", false, 32}, {"Esc", false, 27},  {"letter", false, 'q'},
      {"Alt+]", true, 27},  {"Alt+D", true, 32}, {"Up", true, 72},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenConsole screen;
    if (c.extended) {
      screen.TypeExtendedKey(c.code);
    } else {
      screen.TypeKey(c.code);
    }
    screen.TypeKey('n');
    EXPECT_EQ(WaitKey(screen), c.code);
    EXPECT_EQ(WaitKey(screen), 'n');  // the next key, not the rest of the first
    EXPECT_EQ(screen.IdleCalls(), 2);
  }
}

TEST(WaitKey, CtrlBreakWhileWaitingThrowsAfterCaretC) {
  ScreenConsole screen(20, 5);
  screen.WriteText("  (waiting)");
  screen.TypeBreak(3);
  screen.TypeKey(' ', 6);
  EXPECT_THROW(WaitKey(screen), BreakPressed);
  EXPECT_EQ(screen.IdleCalls(), 3);
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"  (waiting)^C"}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
}

}  // namespace
}  // namespace norv
