// Running the real norv binary with its output going into pipes, as a script would.
#ifndef NORV_TESTS_SUPPORT_PIPED_RUN_H_
#define NORV_TESTS_SUPPORT_PIPED_RUN_H_

#include <string>
#include <vector>

namespace norv::testing {

struct PipedResult {
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
  int status;       // exit status, or 128 + signal
};

// Runs argv with standard input from /dev/null, no controlling terminal, and standard output
// and error into pipes; waits for it to end. `workingDirectory` empty: inherit.
PipedResult RunPiped(const std::vector<std::string>& argv,
                     const std::string& workingDirectory = "");

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_PIPED_RUN_H_
