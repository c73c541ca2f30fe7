#include <unistd.h>

#include "console/console.h"
#include "console/plain/interrupt_exit.h"
#include "io/file_replacement.h"

namespace norv {
namespace {

// Async-signal-safe by design: no flush, no destructor, the buffered text is dropped; only an
// export's unfinished file is removed, so that the data.txt it was to replace is all there is.
void EndOnSignal(int) {
  RemoveUnfinishedReplacement();
  _exit(BreakExitStatus);
}

}  // namespace

InterruptExit::InterruptExit() {
  struct sigaction action = {};
  action.sa_handler = EndOnSignal;
  sigemptyset(&action.sa_mask);
  // One call per signal sets the handler and reads what it replaces; a signal found ignored
  // gets its SIG_IGN back at once with a second call. Asking first and setting only then
  // would take two calls for every signal: this saves four system calls of every run. The
  // cost is a window of two system calls in which a signal that was ignored ends the process
  // as an interrupt would; one sent in that window to a process just started under nohup.
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &action, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) sigaction(HandledSignals[i], &previous_[i], nullptr);
  }
}

InterruptExit::~InterruptExit() {
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &previous_[i], nullptr);
  }
}

}  // namespace norv
