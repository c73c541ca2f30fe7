// The terminal's mode under the terminal console, and its return on every way out of the process.
#include "console/terminal/terminal_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/terminal_console.h"
#include "io/file_replacement.h"
#include "io/write_all.h"
#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

// The program's mode: no echo, no line buffering, signals kept, each byte read as it comes.
void ExpectProgramMode(const termios& mode) {
  EXPECT_FALSE(mode.c_lflag & ICANON);
  EXPECT_FALSE(mode.c_lflag & ECHO);
  EXPECT_TRUE(mode.c_lflag & ISIG);
  EXPECT_EQ(mode.c_cc[VMIN], 1);
  EXPECT_EQ(mode.c_cc[VTIME], 0);
}

// Everything the program changed is back: the mode, the attribute, the cursor shown.
void ExpectTerminalAsBefore(const PtySession& session) {
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
  EXPECT_TRUE(session.PenIsDefault());
  EXPECT_TRUE(session.CursorVisible());
}

// A child that hides the cursor (as if something had), draws in bold and waits for keys until
// "q", so that every way out has something to undo.
int BoldAtAPrompt(ChildPipe& report) {
  const char hideCursor[] = "\x1b[?25l";
  if (write(STDOUT_FILENO, hideCursor, sizeof hideCursor - 1) < 0) return 125;
  return RunTerminalConsole([&](TerminalConsole& console) {
    console.SetTextAttribute(DefaultAttribute | HighIntensity);
    console.WriteText("bold");
    report.Send("ready");
    while (console.ReadKeyCode() != 'q') {
    }
  });
}

struct WayOut {
  std::string name;
  std::function<void(PtySession&)> take;
  int exitStatus;
  std::vector<std::string> screen;  // after the end
};

void PrintTo(const WayOut& way, std::ostream* out) {
  *out << way.name;
}

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, RestoreTheTerminal) {
  ChildPipe report;
  PtySession session([&] { return BoldAtAPrompt(report); });
  ASSERT_EQ(report.Receive(session), "ready");
  ASSERT_TRUE(session.WaitForText("bold"));
  ExpectProgramMode(session.ModeNow());
  EXPECT_FALSE(session.CursorVisible());

  GetParam().take(session);
  EXPECT_EQ(session.WaitForExit(), GetParam().exitStatus);
  ExpectTerminalAsBefore(session);
  EXPECT_EQ(session.ScreenLines(), GetParam().screen);
}

void Signal(PtySession& session, int signal) {
  kill(session.Pid(), signal);
}

INSTANTIATE_TEST_SUITE_P(
    All, WaysOut,
    ::testing::Values(
        WayOut{"NormalEnd", [](PtySession& s) { s.Send("q"); }, 0, {"bold"}},
        WayOut{"CtrlC", [](PtySession& s) { s.Send("\x03"); }, BreakExitStatus, {"bold^C"}},
        WayOut{"CtrlBackslash", [](PtySession& s) { s.Send("\x1c"); }, BreakExitStatus, {"bold"}},
        WayOut{"Sigterm", [](PtySession& s) { Signal(s, SIGTERM); }, BreakExitStatus, {"bold"}},
        WayOut{"Sighup", [](PtySession& s) { Signal(s, SIGHUP); }, BreakExitStatus, {"bold"}},
        WayOut{"Sigquit", [](PtySession& s) { Signal(s, SIGQUIT); }, BreakExitStatus, {"bold"}}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return info.param.name; });

// An export under way when an ending signal comes: the file that was to take the place of
// data.txt is removed with the terminal given back, and data.txt is as it was.
TEST(EndingSignals, LeaveNoUnfinishedExportBehind) {
  namespace fs = std::filesystem;
  for (int number : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(number);
    std::string folder = (fs::temp_directory_path() / "norv-ended-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::ofstream(fs::path(folder) / "data.txt") << "old\n";
    ChildPipe report;
    PtySession session([&] {
      if (chdir(folder.c_str()) != 0) return 125;
      return RunTerminalConsole([&](TerminalConsole& console) {
        FileReplacement file;
        if (file.Open("data.txt") != 0 || WriteAll(file.Descriptor(), "partial") != 0) _exit(124);
        console.WriteText("exporting");
        report.Send("ready");
        while (console.ReadKeyCode() != 'q') {
        }
      });
    });
    ASSERT_EQ(report.Receive(session), "ready");
    kill(session.Pid(), number);
    EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
    ExpectTerminalAsBefore(session);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data.txt"});
    std::ifstream in(fs::path(folder) / "data.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "old");
    fs::remove_all(folder);
  }
}

// Ctrl-Z: the terminal is the user's while the program is stopped; on continuing, the program's
// mode is back, the cursor's row is drawn again where the cursor is (here where it was, as
// nothing was written meanwhile), and the program draws on in its attribute.
TEST(Stop, CtrlZRestoresAndContinuingResumes) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      console.SetTextAttribute(DefaultAttribute | HighIntensity);
      console.WriteText("bold");
      report.Send("ready");
      report.Send(std::to_string(console.ReadKeyCode()));
      console.WriteText("again");
      report.Send(std::to_string(console.ReadKeyCode()));
    });
  });
  ASSERT_EQ(report.Receive(session), "ready");
  termios programMode = session.ModeNow();

  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForStopped());
  session.WaitForQuiet(50);
  ExpectTerminalAsBefore(session);
  std::vector<std::string> screenWhileStopped = session.ScreenLines();

  kill(session.Pid(), SIGCONT);
  // A key typed before the program's mode is back would be echoed.
  for (int i = 0; i < 500 && SameMode(session.ModeNow(), session.ModeBefore()); ++i) {
    session.Pump(10);
  }
  session.Send("k");
  EXPECT_EQ(report.Receive(session), "107");
  EXPECT_TRUE(SameMode(session.ModeNow(), programMode));
  EXPECT_EQ(screenWhileStopped, (std::vector<std::string>{"bold"}));
  ASSERT_TRUE(session.WaitForText("boldagain"));
  EXPECT_EQ(session.HighlightedRow(1), "[boldagain]");

  session.Send("q");
  EXPECT_EQ(report.Receive(session), "113");
  EXPECT_EQ(session.WaitForExit(), 0);
  ExpectTerminalAsBefore(session);
}

// Keys typed while stopped are still there after continuing.
TEST(Stop, KeysTypedWhileStoppedWait) {
  ChildPipe report;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      report.Send("ready");
      report.Send(std::to_string(console.ReadKeyCode()));
    });
  });
  ASSERT_EQ(report.Receive(session), "ready");
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForStopped());
  session.Send("z");
  kill(session.Pid(), SIGCONT);
  EXPECT_EQ(report.Receive(session), "122");
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Stopped in a scan while the progress text shows, with the cursor on its first character:
// after the continue the row is drawn again with the cursor back at its start, so that the
// result line that follows replaces the text.
TEST(Stop, ContinuingWhileTheProgressTextShowsKeepsTheCursorAtItsStart) {
  ChildPipe report, next;
  PtySession session([&] {
    return RunTerminalConsole([&](TerminalConsole& console) {
      console.NewLine();
      console.WriteText("Searching (44%)");
      console.MoveCursor(1, console.CursorRow());
      console.Flush();
      report.Send("ready");
      next.ReceiveInChild();
      console.ClearToLineEnd();
      console.WriteText("MALENY");
      console.NewLine();
    });
  });
  ASSERT_EQ(report.Receive(session), "ready");
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForStopped());
  session.WaitForQuiet(50);
  session.ShowOnScreen("\r\n[1]+  Stopped                 norv a\r\n$ fg\r\nnorv a\r\n");
  kill(session.Pid(), SIGCONT);
  next.Send("go");
  EXPECT_EQ(session.WaitForExit(), 0);
  const int row = session.Cursor().second;
  EXPECT_EQ(session.RowText(row - 1), "MALENY");
  EXPECT_EQ(session.RowText(row - 2), "norv a");
  ExpectTerminalAsBefore(session);
}

// A display that stops taking output (here a pipe whose reader is gone, as a terminal gives EIO
// after a hang-up): the process ends at once with 255, the keyboard terminal's mode back.
TEST(FailedWrite, EndsAt255WithTheModeBack) {
  ChildPipe report;
  PtySession session([&] {
    int keyboard = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    int display[2];
    if (keyboard < 0 || pipe(display) != 0) return 125;
    signal(SIGPIPE, SIG_IGN);
    TerminalConsole console(display[1], keyboard);
    console.WriteText("kept");
    console.Flush();
    report.Send("ready");
    close(display[0]);
    console.SetTextAttribute(DefaultAttribute | HighIntensity);
    console.WriteText("lost");
    console.Flush();
    report.Send("went on");
    return 0;
  });
  ASSERT_EQ(report.Receive(session), "ready");
  EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
  EXPECT_EQ(report.Receive(session, 0), std::nullopt);
  EXPECT_EQ(session.Output(), "");
}

}  // namespace
}  // namespace norv::testing
