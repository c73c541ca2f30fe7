// The terminal console's keyboard on a pseudo-terminal: keys typed through the terminal driver,
// the start without a position query, and Ctrl-C.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/terminal/terminal_console.h"
#include "console/terminal/terminal_keyboard.h"
#include "console/terminal/terminal_mode.h"
#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

struct TypedKey {
  std::string name;
  std::string bytes;
  std::vector<int> codes;
};

std::vector<int> Ext(int scanCode) {
  return {0, scanCode};
}

std::vector<TypedKey> KeyTable() {
  std::vector<TypedKey> keys = {
      {"Esc", "\x1b", {27}},
      {"Enter (CR)", "\r", {13}},
      {"Enter (LF)", "\n", {13}},
      {"Backspace (DEL)", "\x7f", {8}},
      {"Backspace (^H)", "\b", {8}},
      {"Tab", "\t", {9}},
      {"Space", " ", {32}},
      {"letter", "m", {'m'}},
      {"Ctrl+A", "\x01", {1}},
      {"Ctrl+D", "\x04", {4}},
      {"Ctrl+V", "\x16", {22}},
      {"Ctrl+X", "\x18", {24}},
      {"Up", "\x1b[A", Ext(72)},
      {"Up (SS3)", "\x1bOA", Ext(72)},
      {"Ctrl+Up", "\x1b[1;5A", Ext(72)},
      {"Down", "\x1b[B", Ext(80)},
      {"Left", "\x1b[D", Ext(75)},
      {"Right (SS3)", "\x1bOC", Ext(77)},
      {"Home", "\x1b[H", Ext(71)},
      {"Home (SS3)", "\x1bOH", Ext(71)},
      {"Home (1~)", "\x1b[1~", Ext(71)},
      {"Home (7~)", "\x1b[7~", Ext(71)},
      {"End", "\x1b[F", Ext(79)},
      {"End (4~)", "\x1b[4~", Ext(79)},
      {"End (8~)", "\x1b[8~", Ext(79)},
      {"PgUp", "\x1b[5~", Ext(73)},
      {"PgDn", "\x1b[6~", Ext(81)},
      {"Ins", "\x1b[2~", Ext(82)},
      {"Del", "\x1b[3~", Ext(83)},
      {"Shift+Del", "\x1b[3;2~", Ext(83)},
      {"F1", "\x1bOP", Ext(59)},
      {"F1 (11~)", "\x1b[11~", Ext(59)},
      {"F1 (Linux console)", "\x1b[[A", Ext(59)},
      {"F2", "\x1bOQ", Ext(60)},
      {"F3", "\x1bOR", Ext(61)},
      {"F4", "\x1bOS", Ext(62)},
      {"F5", "\x1b[15~", Ext(63)},
      {"F6", "\x1b[17~", Ext(64)},
      {"F7", "\x1b[18~", Ext(65)},
      {"F8", "\x1b[19~", Ext(66)},
      {"F9", "\x1b[20~", Ext(67)},
      {"F10", "\x1b[21~", Ext(68)},
      {"F11", "\x1b[23~", Ext(133)},
      {"F12", "\x1b[24~", Ext(134)},
      {"Ctrl+F12", "\x1b[24;5~", Ext(134)},
      {"Shift+Tab", "\x1b[Z", Ext(15)},
      {"Alt+[", "\x1b[", Ext(26)},
      {"Alt+]", "\x1b]", Ext(27)},
      {"unknown sequence, then a key", "\x1b[99~k", {'k'}},
      {"mouse report, then a key", "\x1b[<0;3;4Mk", {'k'}},
      {"Latin-1 character", "\xc3\xa9", {0xE9}},
  };
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const int scanCodes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                           33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (size_t i = 0; i < letters.size(); ++i) {
    keys.push_back(
        {std::string("Alt+") + letters[i], std::string("\x1b") + letters[i], Ext(scanCodes[i])});
  }
  for (int digit = 1; digit <= 10; ++digit) {
    char c = static_cast<char>('0' + digit % 10);
    keys.push_back({std::string("Alt+") + c, std::string("\x1b") + c, Ext(119 + digit)});
  }
  return keys;
}

// Each key, typed on its own, reaches ReadKeyCode as its PC key codes.
TEST(Keys, EachKeyOfTheTableEndToEnd) {
  const std::vector<TypedKey> keys = KeyTable();
  size_t total = 0;
  for (const TypedKey& key : keys) total += key.codes.size();
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      report.Send("ready");
      for (size_t i = 0; i < total; ++i) report.Send(std::to_string(console.ReadKeyCode()));
    });
  });
  ASSERT_EQ(report.Receive(session), "ready");
  for (const TypedKey& key : keys) {
    SCOPED_TRACE(key.name);
    session.Send(key.bytes);
    for (int code : key.codes) ASSERT_EQ(report.Receive(session), std::to_string(code));
  }
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(session.ScreenLines().empty()) << "keys are not echoed";
}

// A lone Esc at a prompt (idle calls and KeyAvailable, as WaitKey does) is the Esc key, without
// another key to end it.
TEST(Keys, LoneEscAtAPrompt) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      console.WriteText("(waiting for a key)");
      while (!console.KeyAvailable()) console.Idle();
      report.Send(std::to_string(console.ReadKeyCode()));
      report.Send(console.KeyAvailable() ? "more" : "no more");
    });
  });
  ASSERT_TRUE(session.WaitForText("(waiting for a key)"));
  session.Send("\x1b");
  EXPECT_EQ(report.Receive(session), "27");
  EXPECT_EQ(report.Receive(session), "no more");
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Keys typed before the console starts are kept (the mode is set without flushing).
TEST(Keys, TypeAheadIsKept) {
  ChildPipe report, start;
  PtySession session([&] {
    start.ReceiveInChild();
    return RunTerminalConsole([&](TerminalConsole& console) {
      for (int i = 0; i < 4; ++i) report.Send(std::to_string(console.ReadKeyCode()));
    });
  });
  session.Send("ab\x1b[A");
  // The terminal driver still echoes, as it would for keys typed at a shell prompt.
  ASSERT_TRUE(session.WaitForText("ab^[[A"));
  start.Send("go");
  for (const char* code : {"97", "98", "0", "72"}) EXPECT_EQ(report.Receive(session), code);
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"ab^[[A"}));
}

// The console asks the terminal nothing: it takes column 1 of the bottom row as the start.
TEST(Start, AsksNoPositionAndStartsInColumn1OfTheBottomRow) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) { report.Send(CursorText(console)); });
  });
  EXPECT_EQ(report.Receive(session), "1,25");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.CursorQueries(), 0);
}

// Wherever the cursor really is, every move is relative, so the "row above" of a line just
// drawn still lands on the row drawn. Keys work as usual.
TEST(Start, MovesComeOutRightWhereverTheCursorStarts) {
  PtyOptions options;
  options.answerCursorQuery = false;
  options.before = "\r\n\r\n";
  ChildPipe report;
  PtySession session(
      [&] {
        return RunTerminalConsole([&](TerminalConsole& console) {
          report.Send(CursorText(console));
          console.WriteText("Searching ( 0%)");
          console.NewLine();
          console.MoveCursor(1, console.CursorRow() - 1);
          console.WriteText("X");
          console.MoveCursor(console.CursorColumn() + 4, console.CursorRow());
          console.ClearToLineEnd();
          uint8_t first = console.ReadKeyCode();
          report.Send(std::to_string(first) + "," + std::to_string(console.ReadKeyCode()));
        });
      },
      options);
  EXPECT_EQ(report.Receive(session), "1,25");
  session.Send("\x1b[A");
  EXPECT_EQ(report.Receive(session), "0,72");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"", "", "Xearc"}));
}

// Ctrl-C while the program draws: the keys waiting are thrown away, "^C" and a line end are
// drawn, BreakPressed ends the run with 255.
TEST(CtrlC, MidOutputDrawsCaretCAndEnds255) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      try {
        for (int line = 0;; ++line) {
          console.WriteText("line " + std::to_string(line));
          console.NewLine();
          if (line == 50) {
            console.Flush();
            report.Send("drew line 50");
          }
        }
      } catch (const BreakPressed&) {
        report.Send(console.KeyAvailable() ? "keys left" : "no keys left");
        throw;
      }
    });
  });
  // Once the program has drawn line 50 it is drawing on.
  ASSERT_EQ(report.Receive(session), "drew line 50");
  session.Send("abc");
  session.Send("\x03");
  EXPECT_EQ(report.Receive(session), "no keys left");
  EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
  auto [column, row] = session.Cursor();
  EXPECT_EQ(column, 1);
  std::string broken = session.RowText(row - 1);
  ASSERT_GE(broken.size(), 2u);
  EXPECT_EQ(broken.substr(broken.size() - 2), "^C");
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
}

// Ctrl-C while the progress line shows (the cursor on its first character, as the scan leaves
// it): the row is cleared before the "^C", which stands alone.
TEST(CtrlC, OverTheProgressLineClearsItsRowFirst) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      console.MoveCursor(1, 1);
      console.WriteText("Searching ( 0%)");
      console.MoveCursor(1, console.CursorRow());
      console.Flush();
      report.Send("progress");
      while (!console.KeyAvailable()) console.Idle();
      console.ReadKeyCode();
    });
  });
  ASSERT_EQ(report.Receive(session), "progress");
  session.Send("\x03");
  EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
  EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"^C"}));
  EXPECT_EQ(session.Cursor(), std::make_pair(1, 2));
}

// Ctrl-C at a prompt wakes the wait, whether the program idles or blocks in ReadKeyCode.
TEST(CtrlC, AtAPromptWakesTheWait) {
  for (bool idling : {true, false}) {
    SCOPED_TRACE(idling ? "idle calls" : "ReadKeyCode");
    PtySession session([idling] {
      return RunTerminalConsole([idling](TerminalConsole& console) {
        console.WriteText("prompt");
        while (idling && !console.KeyAvailable()) console.Idle();
        console.ReadKeyCode();
        console.WriteText("not reached");
      });
    });
    ASSERT_TRUE(session.WaitForText("prompt"));
    session.Send("\x03");
    EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
    EXPECT_EQ(session.ScreenLines(), (std::vector<std::string>{"prompt^C"}));
    EXPECT_EQ(session.Cursor(), std::make_pair(1, 2));
  }
}

// A Ctrl-C that comes after the console last looked for one, just before its wait begins, still
// ends the wait (the wake pipe): here it comes even before the wait is called.
TEST(CtrlC, NotedJustBeforeAWaitEndsTheWait) {
  ChildPipe report;
  PtySession session([&] {
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0 || !EnterProgramMode(tty, STDOUT_FILENO)) return 125;
    TerminalKeyboard keyboard(tty);
    raise(SIGINT);
    const bool noted = BreakNoted();
    const bool woke = keyboard.WaitForInput(-1) == TerminalKeyboard::Wait::Interrupted;
    report.Send(std::string(noted ? "noted" : "not noted") + (woke ? ", woke" : ", other"));
    LeaveProgramMode();
    return 0;
  });
  EXPECT_EQ(report.Receive(session), "noted, woke");
  EXPECT_EQ(session.WaitForExit(), 0);
}

// A prompt waiting for a key gives the processor away.
TEST(Idle, AWaitingPromptUsesNoProcessorTime) {
  PtySession session([] {
    return RunTerminalConsole([](TerminalConsole& console) {
      console.WriteText("waiting");
      while (!console.KeyAvailable()) console.Idle();
      console.ReadKeyCode();
    });
  });
  ASSERT_TRUE(session.WaitForText("waiting"));
  double before = session.ChildCpuSeconds();
  session.WaitForQuiet(1000);
  EXPECT_LT(session.ChildCpuSeconds() - before, 0.1);
  session.Send("x");
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace norv::testing
