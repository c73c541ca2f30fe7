// While an InterruptExit lives, an interrupt (Ctrl-C, or the system asking the process to end)
// ends the process at once with BreakExitStatus and writes nothing more: what waits in buffers
// is dropped, and the unfinished file of an export is removed (RemoveUnfinishedReplacement). For
// the plain console, which has no keys to read a Ctrl-C from.
//
// POSIX: handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT; a signal ignored by whoever started
// the process (nohup, a background job) stays ignored. Windows: a console control handler for
// Ctrl-C, Ctrl-Break, close, logoff and shutdown. The destructor puts back what it found.
#ifndef NORV_CONSOLE_PLAIN_INTERRUPT_EXIT_H_
#define NORV_CONSOLE_PLAIN_INTERRUPT_EXIT_H_

#ifndef _WIN32
#include <signal.h>

#include <iterator>
#endif

namespace norv {

class InterruptExit {
 public:
  InterruptExit();
  ~InterruptExit();
  InterruptExit(const InterruptExit&) = delete;
  InterruptExit& operator=(const InterruptExit&) = delete;

#ifndef _WIN32
 private:
  static constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction previous_[std::size(HandledSignals)];
#endif
};

}  // namespace norv

#endif  // NORV_CONSOLE_PLAIN_INTERRUPT_EXIT_H_
