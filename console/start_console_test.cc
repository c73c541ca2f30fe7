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
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class Start : public ::testing::TestWithParam<StartCase> {};

TEST_P(Start, ChoosesTheTerminalConsoleOnlyForADrawingTerminal) {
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
    return 0;
  });
  EXPECT_EQ(report.Receive(session), c.interactive ? "terminal" : "plain");
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Start,
    ::testing::Values(StartCase{"Xterm", "xterm-256color", true, true},
                      StartCase{"Linux", "linux", true, true},
                      StartCase{"Dumb", "dumb", true, false},
                      StartCase{"Unset", nullptr, true, false}, StartCase{"Empty", "", true, false},
                      StartCase{"StdoutRedirected", "xterm-256color", false, false}),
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
