// The terminal's answer to a cursor position query, over links of every speed: none of it may
// ever reach the program that reads the terminal after norv (the shell), and norv never waits
// for it at start-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/console_child.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

// Runs norv with args as a job would, then reads the terminal as the shell would after it (no
// line editing, no echo) up to an "x" that the test types last; reports what came before it.
int NorvThenNextReader(const std::vector<std::string>& args, const ChildPipe& report) {
  pid_t norv = fork();
  if (norv == 0) {
    ExecNorv(args);
  }
  int status = 0;
  while (waitpid(norv, &status, 0) < 0 && errno == EINTR) {
  }
  report.Send("ended " + std::to_string(WEXITSTATUS(status)));

  termios mode;
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_lflag &= ~(ICANON | ECHO);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  std::string before;
  char byte;
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != 'x') {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x ", static_cast<unsigned char>(byte));
    before += hex;
  }
  report.Send("read before x: " + before);
  return 0;
}

struct LinkCase {
  const char* name;
  int roundTripMs;
  bool split;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class OverALink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OverALink, NoByteOfAPositionReportReachesTheNextReader) {
  PtyOptions options;
  options.answerDelayMs = GetParam().roundTripMs;
  options.splitAnswer = GetParam().split;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"maleny"}, std::vector<std::string>{}}) {
    SCOPED_TRACE(args.empty() ? "usage" : "norv maleny");
    ChildPipe report;
    PtySession session([&] { return NorvThenNextReader(args, report); }, options);
    EXPECT_EQ(report.Receive(session, 10000), "ended 0");
    // Whatever the terminal was asked is answered before the shell's next key.
    ASSERT_TRUE(session.WaitForAnswersSent(10000));
    session.Send("x");
    EXPECT_EQ(report.Receive(session, 10000), "read before x: ");
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.CursorQueries(), 0) << "norv asks nothing, so it waits for nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    RoundTrips, OverALink,
    ::testing::Values(LinkCase{"Local", 0, false}, LinkCase{"Overseas300ms", 300, false},
                      LinkCase{"Satellite2s", 2000, false}, LinkCase{"Local_Split", 0, true},
                      LinkCase{"Overseas300ms_Split", 300, true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norv::testing
