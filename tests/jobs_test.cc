// norv as a job of a shell: started in the background, stopped, continued, ended by a signal.
// A shell of the test's own runs in the terminal's foreground and does to norv what a job-control
// shell does (bash's `fg`, `kill %1`); the terminal mode must end as the foreground shell has it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

const std::string Prompt = "  (Space = more, or Esc)";

// The mode a shell's line editor sets while it reads a command line: no canonical input, no
// echo. Different from the terminal's mode at the start, so that it can be told apart.
termios LineEditorMode(termios mode) {
  mode.c_lflag &= ~(ICANON | ECHO);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

void GiveTerminalTo(pid_t group) {
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetpgrp(STDIN_FILENO, group);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void SetMode(const termios& mode) {
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The shell: runs `norv args &`, then reports each change of the job ("stopped", "exited N",
// "killed N") and carries out the test's commands: "fg" (the cooked mode back, the terminal to
// the job, SIGCONT) and "kill N" (signal N, then SIGCONT, as bash's kill does for a stopped job).
// While the job is stopped or in the background, the shell's line editor has the terminal.
int Shell(const std::vector<std::string>& args, ChildPipe& commands, const ChildPipe& report) {
  termios cooked;
  tcgetattr(STDIN_FILENO, &cooked);
  const termios editing = LineEditorMode(cooked);
  SetMode(editing);

  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    ExecNorv(args);
  }
  setpgid(job, job);
  for (;;) {
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    if (WIFSTOPPED(status)) {
      GiveTerminalTo(getpgrp());
      SetMode(editing);
      report.Send("stopped");
    } else {
      GiveTerminalTo(getpgrp());
      report.Send(WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                    : "killed " + std::to_string(WTERMSIG(status)));
      return 0;
    }
    std::string command = commands.ReceiveInChild();
    if (command == "fg") {
      SetMode(cooked);
      GiveTerminalTo(job);
      kill(-job, SIGCONT);
    } else if (command.rfind("kill ", 0) == 0) {
      kill(-job, std::stoi(command.substr(5)));
      kill(-job, SIGCONT);
    } else {
      kill(-job, SIGKILL);
    }
  }
}

struct EndCase {
  const char* name;
  int signal;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

// `kill %1` with `signal` on a stopped norv: it ends with 255 at once, and the terminal keeps
// the mode the shell has.
void KillAndExpectTheShellsMode(PtySession& session, const ChildPipe& commands, ChildPipe& report,
                                int signal) {
  const termios shellMode = session.ModeNow();
  commands.Send("kill " + std::to_string(signal));
  EXPECT_EQ(report.Receive(session), "exited 255");
  EXPECT_TRUE(SameMode(session.ModeNow(), shellMode));
  EXPECT_EQ(session.WaitForExit(), 0);
}

class EndingSignal : public ::testing::TestWithParam<EndCase> {};

// `norv maleny &` stops at once (its terminal is the foreground's); `kill %1` ends it.
TEST_P(EndingSignal, EndsANorvStoppedInTheBackgroundAndLeavesTheShellsMode) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"maleny"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  KillAndExpectTheShellsMode(session, commands, report, GetParam().signal);
}

// Brought to the foreground, listing, stopped with Ctrl-Z at a prompt, then `kill %1`.
TEST_P(EndingSignal, EndsANorvStoppedAtAPromptAndLeavesTheShellsMode) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"a"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  commands.Send("fg");
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send("\x1a");
  ASSERT_EQ(report.Receive(session), "stopped");
  KillAndExpectTheShellsMode(session, commands, report, GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(EndCase{"Sigterm", SIGTERM}, EndCase{"Sighup", SIGHUP},
                                           EndCase{"Sigquit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

// `fg` on a norv stopped at start-up: it runs as if started in the foreground, and gives back
// the mode the shell gave it then, not the line editor's that was in effect when it started.
TEST(Background, FgOnANorvStoppedAtStartUpContinuesIt) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"maleny"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  commands.Send("fg");
  EXPECT_EQ(report.Receive(session), "exited 0");
  EXPECT_TRUE(session.WaitForText("NORTH MALENY"));
  EXPECT_TRUE(session.WaitForText("MALENY.......................... QLD  4552"));
  EXPECT_TRUE(SameMode(session.ModeNow(), session.ModeBefore()));
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace norv::testing
