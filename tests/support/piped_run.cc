#include "tests/support/piped_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace norv::testing {

PipedResult RunPiped(const std::vector<std::string>& argv, const PipedSetup& setup) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (setup.readOutputUpTo == 0) {
    close(out[0]);
    out[0] = -1;
  }
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    setsid();  // no controlling terminal: /dev/tty cannot be opened
    int in = open(setup.inputFile.empty() ? "/dev/null" : setup.inputFile.c_str(), O_RDONLY);
    if (in < 0) _exit(126);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0) _exit(126);
    if (!setup.outputFile.empty()) {
      int file = open(setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (file < 0 || dup2(file, 1) < 0) _exit(126);
    }
    if (setup.outputClosed) close(1);
    if (setup.ignoreSigpipe) signal(SIGPIPE, SIG_IGN);
    if (setup.fileSizeLimit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_DFL);
      rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (setup.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(UnprivilegedId) != 0 ||
         setuid(UnprivilegedId) != 0)) {
      _exit(126);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);

  PipedResult result{"", "", -1};
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = out[0] >= 0 ? 2 : 1;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      size_t wanted = sizeof buffer;
      if (i == 0) wanted = std::min(wanted, setup.readOutputUpTo - result.out.size());
      ssize_t n = read(fds[i].fd, buffer, wanted);
      if (n > 0) sinks[i]->append(buffer, size_t(n));
      if (n <= 0 || (i == 0 && result.out.size() == setup.readOutputUpTo)) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace norv::testing
