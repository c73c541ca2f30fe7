#include "console/terminal_mode.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>

#include "console/console.h"

namespace norv {
namespace {

// What the process found and set. Written only while no handler is installed; the handlers
// read it.
struct OwnedTerminal {
  int keyboardFd = -1;
  int displayFd = -1;
  termios saved{};
  termios program{};
};
OwnedTerminal owned;

volatile sig_atomic_t programModeOn = 0;
volatile sig_atomic_t breakNoted = 0;
volatile sig_atomic_t attributeLost = 0;

constexpr char AttributeAndCursorReset[] = "\x1b[0m\x1b[?25h";

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
struct sigaction previousActions[std::size(HandledSignals)];

void SetMode(const termios& mode) {
  while (tcsetattr(owned.keyboardFd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

void OnInterrupt(int) {
  breakNoted = 1;
}

void OnEndSignal(int) {
  EndWithoutTerminal();
}

void InstallStopHandler();

void OnStop(int) {
  int savedErrno = errno;
  RestoreTerminal();
  attributeLost = 1;
  // Stop the way the signal would have without a handler: default action, signal unblocked.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &byDefault, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Here after SIGCONT, or at once where the system refuses to stop a process group that no
  // shell could continue (an orphaned one).
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  InstallStopHandler();
  if (programModeOn) SetMode(owned.program);
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  if (programModeOn) {
    SetMode(owned.program);
    attributeLost = 1;
  }
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  // A stop or an end must not run in the middle of the other's restoring.
  for (int other : HandledSignals) {
    if (other != SIGINT) sigaddset(&action.sa_mask, other);
  }
  sigaction(signal, &action, previous);
}

void InstallStopHandler() {
  Install(SIGTSTP, OnStop, SA_RESTART, nullptr);
}

void RestoreAtExit() {
  RestoreTerminal();
}

}  // namespace

bool EnterProgramMode(int keyboardFd, int displayFd) {
  termios saved;
  if (tcgetattr(keyboardFd, &saved) != 0) return false;
  owned.keyboardFd = keyboardFd;
  owned.displayFd = displayFd;
  owned.saved = saved;
  termios& program = owned.program;
  program = saved;
  program.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  // Ctrl-C is the Ctrl-Break and must stay a signal; the console itself throws the waiting keys
  // away, and what was drawn before it must not be lost.
  program.c_lflag |= ISIG | NOFLSH;
  program.c_oflag &= ~OPOST;
  program.c_cc[VMIN] = 1;
  program.c_cc[VTIME] = 0;

  breakNoted = 0;
  attributeLost = 0;
  // Interrupted waits must return (no SA_RESTART for SIGINT), so that a Ctrl-C at a prompt is
  // acted on at once.
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    int signal = HandledSignals[i];
    void (*handler)(int) = signal == SIGINT    ? OnInterrupt
                           : signal == SIGTSTP ? OnStop
                           : signal == SIGCONT ? OnContinue
                                               : OnEndSignal;
    Install(signal, handler, signal == SIGINT ? 0 : SA_RESTART, &previousActions[i]);
  }
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;
  programModeOn = 1;
  SetMode(program);
  return true;
}

void LeaveProgramMode() {
  if (!programModeOn) return;
  RestoreTerminal();
  programModeOn = 0;
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &previousActions[i], nullptr);
  }
}

void RestoreTerminal() {
  if (!programModeOn) return;
  WriteAll(owned.displayFd, AttributeAndCursorReset, sizeof AttributeAndCursorReset - 1);
  SetMode(owned.saved);
}

void EndWithoutTerminal() {
  RestoreTerminal();
  _exit(BreakExitStatus);
}

bool BreakNoted() {
  return breakNoted != 0;
}
void ClearBreak() {
  breakNoted = 0;
}

bool TakeAttributeLost() {
  if (!attributeLost) return false;
  attributeLost = 0;
  return true;
}

}  // namespace norv
