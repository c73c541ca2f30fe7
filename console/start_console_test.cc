#include "console/start_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

struct StartCase {
  std::string name;
  const char* term;  // nullptr: TERM unset
  bool stdoutIsTerminal;
  bool interactive;  // the terminal console, rather than the plain one
  bool escapes;      // with escape sequences
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class Start : public ::testing::TestWithParam<StartCase> {};

// A terminal pages whatever its TERM; only one that is named, and not "dumb", gets escape
// sequences, on the way out too.
TEST_P(Start, ChoosesTheTerminalConsoleForATerminalAndEscapesForADrawingOne) {
  const StartCase& c = GetParam();
  ChildPipe report;
  PtySession session([&] {
    if (c.term != nullptr) {
      setenv("TERM", c.term, 1);
    } else {
      unsetenv("TERM");
    }
    if (!c.stdoutIsTerminal) dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    std::unique_ptr<Console> console = StartConsole();
    report.Send(console->IsInteractive() ? "terminal" : "plain");
    console->SetTextAttribute(0x0F);
    console->WriteText("bold");
    console->MoveCursor(2, console->CursorRow());
    console->ClearToLineEnd();
    console->SetTextAttribute(DefaultAttribute);
    return 0;
  });
  EXPECT_EQ(report.Receive(session), c.interactive ? "terminal" : "plain");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Output().find('\x1b') != std::string::npos, c.escapes) << session.Output();
  if (c.stdoutIsTerminal) {
    EXPECT_EQ(session.RowText(1), "b");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Start,
    ::testing::Values(StartCase{"Xterm", "xterm-256color", true, true, true},
                      StartCase{"Linux", "linux", true, true, true},
                      StartCase{"Dumb", "dumb", true, true, false},
                      StartCase{"Unset", nullptr, true, true, false},
                      StartCase{"Empty", "", true, true, false},
                      StartCase{"StdoutRedirected", "xterm-256color", false, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// Keys come from the controlling terminal, so they work with standard input redirected.
TEST(StartConsole, KeysComeFromTheTerminalWithStdinRedirected) {
  PtyOptions options;
  options.stdinIsTerminal = false;
  ChildPipe report;
  PtySession session(
      [&] {
        std::unique_ptr<Console> console = StartConsole();
        report.Send("ready");
        report.Send(std::to_string(console->ReadKeyCode()));
        return 0;
      },
      options);
  ASSERT_EQ(report.Receive(session), "ready");
  session.Send("k");
  EXPECT_EQ(report.Receive(session), "107");
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace norv::testing
