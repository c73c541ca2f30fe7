// The one policy for writing a whole buffer: retried on EINTR, continued after a short write,
// waited on at EAGAIN, and ended at the first real failure with its errno.
#include "io/write_all.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace norv {
namespace {

// A scripted write(2): each call takes the next answer, a byte count (at most what is asked)
// or -errno; once the script is used up, every call takes all it is given.
struct ScriptedWrites {
  std::vector<int> answers;
  size_t next = 0;
  std::string written;
  int calls = 0;
};
ScriptedWrites* script = nullptr;

ssize_t Scripted(int, const void* data, size_t size) {
  ++script->calls;
  int answer = script->next < script->answers.size() ? script->answers[script->next++]
                                                     : static_cast<int>(size);
  if (answer < 0) {
    errno = -answer;
    return -1;
  }
  size_t taken = std::min(size, static_cast<size_t>(answer));
  script->written.append(static_cast<const char*>(data), taken);
  return static_cast<ssize_t>(taken);
}

struct PolicyCase {
  const char* name;
  std::vector<int> answers;
  int result;
  std::string written;
  int calls;
};

TEST(WriteAllPolicy, RetriesContinuesAndStopsAtTheFirstFailure) {
  const std::string text = "MALENY QLD 4552\n";
  const PolicyCase cases[] = {
      {"all at once", {}, 0, text, 1},
      {"short writes go on with the rest", {3, 1, 5}, 0, text, 4},
      {"interrupted writes are made again", {-EINTR, 4, -EINTR}, 0, text, 4},
      {"a full descriptor is waited on", {-EAGAIN, 2, -EWOULDBLOCK}, 0, text, 4},
      {"a failure ends it with its errno", {-EPIPE}, EPIPE, "", 1},
      {"nothing more after a failure mid-buffer", {6, -EIO, 99}, EIO, "MALENY", 2},
      {"a write that takes nothing is no room", {5, 0}, ENOSPC, "MALEN", 2},
  };
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);  // somewhere poll(2) finds room at once
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedWrites writes;
    writes.answers = c.answers;
    script = &writes;
    EXPECT_EQ(WriteAll(pipeFds[1], text, Scripted), c.result);
    EXPECT_EQ(writes.written, c.written);
    EXPECT_EQ(writes.calls, c.calls);
  }
  script = nullptr;
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(WriteAllOnRealDescriptors, ReportsTheSystemsRefusal) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(WriteAll(full, "x"), ENOSPC);
  close(full);

  int closedReader[2];
  ASSERT_EQ(pipe(closedReader), 0);
  close(closedReader[0]);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  EXPECT_EQ(WriteAll(closedReader[1], "x"), EPIPE);
  sigaction(SIGPIPE, &previous, nullptr);
  close(closedReader[1]);

  int readOnly = open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(WriteAll(readOnly, "x"), EBADF);
  close(readOnly);
}

TEST(WriteAllOnRealDescriptors, ANonBlockingPipeGetsEverythingAsItIsRead) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  // Far more than a pipe holds, so the writer meets EAGAIN many times.
  std::string text;
  for (int i = 0; text.size() < 1000000; ++i) text += std::to_string(i) + "\n";
  std::string received;
  std::thread reader([&] {
    char chunk[4096];
    ssize_t got;
    while ((got = read(fds[0], chunk, sizeof chunk)) > 0) received.append(chunk, size_t(got));
  });
  EXPECT_EQ(WriteAll(fds[1], text), 0);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received, text);
}

}  // namespace
}  // namespace norv
