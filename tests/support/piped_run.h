// Running the real norv binary with its output going into pipes, as a script would.
#ifndef NORV_TESTS_SUPPORT_PIPED_RUN_H_
#define NORV_TESTS_SUPPORT_PIPED_RUN_H_

#include <sys/resource.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace norv::testing {

struct PipedResult {
  std::string out;  // everything written to standard output (that the test read)
  std::string err;  // everything written to standard error
  int status;       // exit status, or 128 + signal
};

// Where the child's standard output goes, and what stands in its way.
struct PipedSetup {
  std::string workingDirectory;  // empty: inherit
  std::string inputFile;         // not empty: standard input is this file, not /dev/null
  std::string outputFile;        // not empty: standard output is this file (cut to zero length),
                                 // e.g. "/dev/full"; `out` stays empty
  bool outputClosed = false;     // standard output closed, as `>&-` leaves it
  // The test reads this many bytes of standard output, then closes its end of the pipe, as a
  // reader such as `head -c` does; 0: closed before the child starts.
  size_t readOutputUpTo = std::numeric_limits<size_t>::max();
  bool ignoreSigpipe = false;  // SIGPIPE ignored, as `trap '' PIPE` leaves it
  // RLIMIT_FSIZE, as `ulimit -f` sets it, with SIGXFSZ at its default action (which would end
  // the process): norv itself ignores it, so that a write past the limit fails with EFBIG as
  // on a file system that is full at that size.
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // As root, the child runs as user and group 65534 (nobody), so that file permissions count
  // as they do for any user; otherwise it runs as the test does.
  bool unprivileged = false;
};

// The user and group that an unprivileged child runs as.
inline constexpr unsigned UnprivilegedId = 65534;

// Runs argv with standard input from /dev/null (or `setup.inputFile`), no controlling terminal, and
// standard output and error into pipes (unless `setup` says otherwise); waits for it to end.
PipedResult RunPiped(const std::vector<std::string>& argv, const PipedSetup& setup);
inline PipedResult RunPiped(const std::vector<std::string>& argv,
                            const std::string& workingDirectory = "") {
  PipedSetup setup;
  setup.workingDirectory = workingDirectory;
  return RunPiped(argv, setup);
}

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_PIPED_RUN_H_
