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
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_IGN) sigaction(HandledSignals[i], &action, nullptr);
  }
}

InterruptExit::~InterruptExit() {
  for (size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &previous_[i], nullptr);
  }
}

}  // namespace norv
