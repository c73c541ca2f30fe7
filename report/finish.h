// The one way a run ends: Finish unwinds to the owner of the run, which restores the attribute
// saved at its start and hands the exit status to the process. It never returns.
#ifndef NORV_REPORT_FINISH_H_
#define NORV_REPORT_FINISH_H_

namespace norv {

struct RunFinished {
  int exitStatus;
};

[[noreturn]] inline void Finish(int exitStatus = 0) {
  throw RunFinished{exitStatus};
}

}  // namespace norv

#endif  // NORV_REPORT_FINISH_H_
