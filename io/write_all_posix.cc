// The POSIX side of WriteAll: a write interrupted by a signal is made again, and at EAGAIN (a
// descriptor that someone else made non-blocking) it waits until the descriptor takes more,
// as a blocking write would have waited.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "io/write_all_platform.h"

namespace norv::write_all_platform {

const WriteCall SystemWrite = ::write;

bool RetryAfter(int fd, int error, bool) {
  if (error == EINTR) return true;
  if (error == EAGAIN || error == EWOULDBLOCK) {
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, -1);
    return true;
  }
  return false;
}

}  // namespace norv::write_all_platform
