#include "tests/support/console_child.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace norv::testing {

ChildPipe::ChildPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  readFd_ = fds[0];
  writeFd_ = fds[1];
}

ChildPipe::~ChildPipe() {
  close(readFd_);
  close(writeFd_);
}

void ChildPipe::Send(std::string_view line) const {
  std::string text = std::string(line) + "\n";
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(writeFd_, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      return;
    }
  }
}

std::optional<std::string> ChildPipe::TakeLine() {
  size_t end = received_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = received_.substr(0, end);
  received_.erase(0, end + 1);
  return line;
}

std::optional<std::string> ChildPipe::Receive(PtySession& session, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (auto line = TakeLine()) return line;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    pollfd ready{readFd_, POLLIN, 0};
    if (poll(&ready, 1, 0) > 0) {
      char buffer[256];
      ssize_t n = read(readFd_, buffer, sizeof buffer);
      if (n > 0) received_.append(buffer, static_cast<size_t>(n));
      continue;
    }
    session.Pump(5);
  }
}

std::string ChildPipe::ReceiveInChild() {
  for (;;) {
    if (auto line = TakeLine()) return *line;
    char buffer[256];
    ssize_t n = read(readFd_, buffer, sizeof buffer);
    if (n > 0) {
      received_.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return "";
    }
  }
}

int RunTerminalConsole(const std::function<void(TerminalConsole&)>& script) {
  int keyboard = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (keyboard < 0) return 125;
  try {
    TerminalConsole console(STDOUT_FILENO, keyboard, TerminalConsole::KeyboardOwnership::Owned);
    script(console);
    console.Flush();
    return 0;
  } catch (const BreakPressed&) {
    return BreakExitStatus;
  }
}

std::string CursorText(const Console& console) {
  return std::to_string(console.CursorColumn()) + "," + std::to_string(console.CursorRow());
}

}  // namespace norv::testing
