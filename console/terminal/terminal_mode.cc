#include "console/terminal/terminal_mode.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "console/console.h"
#include "io/file_replacement.h"
#include "io/write_all.h"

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
bool handlersOn = false;
volatile sig_atomic_t breakNoted = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t windowChanged = 0;
volatile sig_atomic_t resumed = 0;  // a continue has come since ClaimKeyboard stopped the process

// The self-pipe: a handler writes a byte, so that a wait that began after the flag was checked
// still wakes. Made once and kept for the life of the process.
int wakeRead = -1, wakeWrite = -1;

// The text written on an end by signal, before the reset: two buffers, so that the program
// fills one while a handler may be reading the other.
struct LeavingText {
  char bytes[32];
  size_t length = 0;
};
LeavingText leaving[2];
volatile sig_atomic_t leavingInUse = 0;

constexpr std::string_view ResetBytes = "\x1b[0m\x1b[?25h";  // attribute reset, cursor shown
// What the way out writes first: ResetBytes, or nothing on a terminal that takes no escape
// sequence. Set before the handlers that read it are installed.
std::string_view resetText = ResetBytes;

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction previousActions[std::size(HandledSignals)];

void SetMode(const termios& mode) {
  while (tcsetattr(owned.keyboardFd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

void Wake() {
  int savedErrno = errno;
  char byte = 0;
  // A full pipe wakes the wait as well as one more byte would.
  if (wakeWrite >= 0) (void)!write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

void OnInterrupt(int) {
  breakNoted = 1;
  Wake();
}

void OnWindowChange(int) {
  windowChanged = 1;
  Wake();
}

void OnEndSignal(int) {
  EndWithoutTerminal();
}

// Whether this process's group is the terminal's foreground one. Only then is the terminal the
// program's to change: a background process that set the mode (or wrote to a terminal with
// TOSTOP) would be stopped by SIGTTOU, and the mode is the foreground shell's anyway.
bool InForeground() {
  pid_t foreground = tcgetpgrp(owned.keyboardFd);
  return foreground > 0 && foreground == getpgrp();
}

// The saved mode back, after the attribute reset when writeReset; only in the foreground.
// SIGTTOU is held back meanwhile: should the process lose the foreground between the test and
// the restore, the restore must not stop it.
void GiveBack(bool writeReset) {
  if (!programModeOn) return;
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  if (InForeground()) {
    if (writeReset) WriteAll(owned.displayFd, resetText);
    SetMode(owned.saved);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void InstallStopHandler();

// Saves the mode the foreground shell has given the terminal and sets the program's. Only in the
// foreground: the mode kept is the shell's, not one its line editor sets while the process
// runs in the background.
void TakeMode() {
  termios saved;
  if (tcgetattr(owned.keyboardFd, &saved) != 0) return;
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
  programModeOn = 1;
  SetMode(program);
}

void OnStop(int) {
  int savedErrno = errno;
  RestoreTerminal();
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
  // The program's mode comes back in the program's own flow (ResumeProgramMode), not here: in
  // the background that would stop the process again inside this handler, where the ending
  // signals are blocked.
  if (programModeOn) continued = 1;
  Wake();
  errno = savedErrno;
}

void OnContinue(int) {
  if (programModeOn) continued = 1;
  resumed = 1;
  Wake();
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

bool EnterProgramMode(int keyboardFd, int displayFd, Escapes escapes) {
  termios probe;
  if (tcgetattr(keyboardFd, &probe) != 0) return false;
  resetText = escapes == Escapes::Written ? ResetBytes : std::string_view();
  owned.keyboardFd = keyboardFd;
  owned.displayFd = displayFd;
  if (wakeRead < 0) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      wakeRead = fds[0];
      wakeWrite = fds[1];
    }
  }
  leaving[0].length = leaving[1].length = 0;
  breakNoted = 0;
  continued = 0;
  windowChanged = 0;
  // Interrupted waits must return (no SA_RESTART for SIGINT), so that a Ctrl-C at a prompt is
  // acted on at once.
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    int signal = HandledSignals[i];
    void (*handler)(int) = signal == SIGINT     ? OnInterrupt
                           : signal == SIGTSTP  ? OnStop
                           : signal == SIGCONT  ? OnContinue
                           : signal == SIGWINCH ? OnWindowChange
                                                : OnEndSignal;
    Install(signal, handler, signal == SIGINT ? 0 : SA_RESTART, &previousActions[i]);
  }
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;

  handlersOn = true;
  // Started in the background (norv '*' &), the process runs with the terminal's mode left to
  // the foreground: the mode is taken once it needs the keyboard (ClaimKeyboard).
  if (InForeground()) TakeMode();
  return true;
}

void LeaveProgramMode() {
  if (!handlersOn) return;
  RestoreTerminal();
  programModeOn = 0;
  handlersOn = false;
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &previousActions[i], nullptr);
  }
}

void RestoreTerminal() {
  GiveBack(true);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

bool ClaimKeyboard(bool mayStop) {
  if (programModeOn) return true;
  if (!handlersOn) return false;
  if (!InForeground()) {
    if (!mayStop) return false;
    // As a read of the keyboard from the background would: the job stops until the shell
    // brings it to the foreground. Where it cannot stop (SIGTTIN ignored, a group that no shell
    // could continue), the keyboard can never be read: that is a terminal gone, as the read's
    // EIO would say.
    resumed = 0;
    kill(0, SIGTTIN);
    if (!resumed) EndWithoutTerminal();
    if (!InForeground()) return false;
    // The shell has had the screen meanwhile.
    continued = 1;
  }
  TakeMode();
  return programModeOn != 0;
}

void AwaitSignal(int timeoutMs) {
  pollfd ready{WakeFd(), POLLIN, 0};
  if (ready.fd < 0) {
    poll(nullptr, 0, timeoutMs);
    return;
  }
  if (poll(&ready, 1, timeoutMs) > 0) DrainWake();
}

void ResumeProgramMode() {
  if (programModeOn) SetMode(owned.program);
}

void SetLeavingText(std::string_view bytes) {
  int next = 1 - leavingInUse;
  size_t length = std::min(bytes.size(), sizeof leaving[next].bytes);
  std::memcpy(leaving[next].bytes, bytes.data(), length);
  leaving[next].length = length;
  leavingInUse = next;
}

void EndWithoutTerminal() {
  if (programModeOn && InForeground()) {
    // The default attribute first, so that what the text erases is blanked in it.
    const LeavingText& text = leaving[leavingInUse];
    WriteAll(owned.displayFd, resetText);
    WriteAll(owned.displayFd, std::string_view(text.bytes, text.length));
  }
  RestoreTerminal();
  RemoveUnfinishedReplacement();
  _exit(BreakExitStatus);
}

void EndAfterFailedWrite() {
  // Another write would only fail again (or, on a terminal gone bad, hang); the mode needs none.
  GiveBack(false);
  RemoveUnfinishedReplacement();
  _exit(BreakExitStatus);
}

int WakeFd() {
  return wakeRead;
}

void DrainWake() {
  char bytes[64];
  while (wakeRead >= 0 && read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

bool BreakNoted() {
  return breakNoted != 0;
}
void ClearBreak() {
  breakNoted = 0;
}

bool TakeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

bool TakeWindowChanged() {
  if (!windowChanged) return false;
  windowChanged = 0;
  return true;
}

}  // namespace norv
