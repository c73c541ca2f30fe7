// The static program's report of a failed assertion: glibc's line, on standard error, then
// abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file,
                                           unsigned int line, const char* function) noexcept;

namespace {

TEST(AssertFailure, WritesGlibcsLineAndAborts) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    __assert_fail("length <= 40", "placestore/place_reader.cc", 1024, "ReadName");
  }
  close(pipeFds[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
  // The first line is the report; an emulator running the test may add a note of its own on
  // the abort after it.
  EXPECT_EQ(err.substr(0, err.find('\n') + 1),
            "norv: placestore/place_reader.cc:1024: ReadName: Assertion `length <= 40' failed.\n");
}

}  // namespace
