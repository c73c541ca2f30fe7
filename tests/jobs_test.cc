// norv as a job of a shell: started in the background, stopped, continued, ended by a signal.
// A shell of the test's own runs in the terminal's foreground and does to norv what a job-control
// shell does (bash's `fg`, `kill %1`); the terminal mode must end as the foreground shell has it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/paging_prompt.h"
#include "tests/support/console_child.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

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

// Until norv, continued in the foreground, has set its mode (so that the keys typed next are
// its own): output unprocessed, unlike in the shell's modes.
void AwaitProgramMode(PtySession& session) {
  for (int i = 0; i < 500 && (session.ModeNow().c_oflag & OPOST) != 0; ++i) session.Pump(10);
}

// `norv a &` lists its first page and stops at the prompt, reading the keyboard from the
// background (SIGTTIN); `kill %1` ends it.
TEST_P(EndingSignal, EndsANorvStoppedInTheBackgroundAndLeavesTheShellsMode) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"a"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  EXPECT_TRUE(session.WaitForText(Prompt));
  KillAndExpectTheShellsMode(session, commands, report, GetParam().signal);
}

// Brought to the foreground, listing, stopped with Ctrl-Z at a prompt, then `kill %1`.
TEST_P(EndingSignal, EndsANorvStoppedAtAPromptAndLeavesTheShellsMode) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"a"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  commands.Send("fg");
  AwaitProgramMode(session);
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

// In the background an export needs no key: `norv '*' &` runs to its end, with the mode the
// shell's line editor has set left as it is, and writes the whole of data.txt.
TEST(Background, AnExportRunsToItsEndAndLeavesTheShellsMode) {
  char folder[] = "/tmp/norv-jobs-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string background = std::string(folder) + "/background";
  const std::string foreground = std::string(folder) + "/foreground";
  ASSERT_EQ(mkdir(background.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(foreground.c_str(), 0700), 0);
  {
    PtyOptions options;
    options.workingDirectory = background;
    ChildPipe commands, report;
    PtySession session([&] { return Shell({"*"}, commands, report); }, options);
    EXPECT_EQ(report.Receive(session), "exited 0");
    EXPECT_TRUE(SameMode(session.ModeNow(), LineEditorMode(session.ModeBefore())));
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_TRUE(session.WaitForText("Done!"));
  }
  const std::string reference = "cd " + foreground + " && " + NorvBinary() +
                                " '*' > /dev/null && cmp -s data.txt " + background + "/data.txt";
  EXPECT_EQ(std::system(reference.c_str()), 0) << "the same data.txt as in the foreground";
  EXPECT_EQ(std::system(("rm -rf " + std::string(folder)).c_str()), 0);
}

// `norv a &` stops at its first prompt; `fg` takes the mode the shell gives it then, draws the
// prompt's row again and pages on; at the end the terminal has that mode back, not the line
// editor's that was in effect when norv started.
TEST(Background, FgOnANorvStoppedAtItsFirstPromptPagesOn) {
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"a"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.ShowOnScreen("\r\n[1]+  Stopped                 norv a\r\n$ fg\r\nnorv a\r\n");
  commands.Send("fg");
  AwaitProgramMode(session);
  auto promptOnTheCursorsRow = [&] {
    const std::string row = session.RowText(session.Cursor().second);
    return row.size() >= Prompt.size() && row.substr(row.size() - Prompt.size()) == Prompt;
  };
  for (int i = 0; i < 500 && !promptOnTheCursorsRow(); ++i) session.Pump(10);
  EXPECT_TRUE(promptOnTheCursorsRow()) << "the prompt's row drawn again";
  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  const std::string row = session.RowText(25);
  EXPECT_EQ(row.substr(row.size() - Prompt.size()), Prompt) << "the next page";
  EXPECT_EQ(session.RowText(1).find("AARONS PASS"), std::string::npos);
  session.Send("\x1b");
  EXPECT_EQ(report.Receive(session), "exited 0");
  EXPECT_TRUE(SameMode(session.ModeNow(), session.ModeBefore()));
  EXPECT_EQ(session.WaitForExit(), 0);
}

// A stopped norv hears of no resize (the shell has the terminal then): on `fg` it reads the
// window's size again and draws the page again from its first line, and the next page is as
// high as the window has become.
TEST(Stopped, AWindowMadeLowerMeanwhilePagesByItsNewHeight) {
  std::vector<std::string> all;
  {
    PipedResult piped = RunPiped({NorvBinary(), "bi"});
    std::istringstream in(piped.out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) all.push_back(line);
  }
  ChildPipe commands, report;
  PtySession session([&] { return Shell({"bi"}, commands, report); });
  ASSERT_EQ(report.Receive(session), "stopped");
  commands.Send("fg");
  AwaitProgramMode(session);
  ASSERT_TRUE(session.WaitForText(Prompt));
  ASSERT_TRUE(session.WaitForQuiet());
  session.Send("\x1a");
  ASSERT_EQ(report.Receive(session), "stopped");
  session.Resize(80, 12);
  commands.Send("fg");
  AwaitProgramMode(session);
  ASSERT_TRUE(session.WaitForQuiet());
  // The first page is drawn again at the new height from its first line: lines 1 to 12 and the
  // prompt on the bottom row; the rest of it begins the next page.
  auto rows = [&] {
    std::vector<std::string> page;
    for (int row = 1; row <= 12; ++row) page.push_back(session.RowText(row));
    return page;
  };
  std::vector<std::string> expected(all.begin(), all.begin() + 12);
  expected.back() += Prompt;
  EXPECT_EQ(rows(), expected) << "lines 1 to 12";
  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  expected.assign(all.begin() + 12, all.begin() + 24);
  expected.back() += Prompt;
  EXPECT_EQ(rows(), expected) << "lines 13 to 24, none scrolled away unseen";
  session.Send("\x1b");
  EXPECT_EQ(report.Receive(session), "exited 0");
  EXPECT_TRUE(SameMode(session.ModeNow(), session.ModeBefore()));
}

}  // namespace
}  // namespace norv::testing
