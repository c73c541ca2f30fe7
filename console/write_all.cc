/*
 * Writes all the bytes to a descriptor, blocking or not, and returns 0 or the errno value that
 * ended it.
 */
#include "console/write_all.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace norv {

int WriteAll(int fd, std::string_view bytes, WriteCall write) {
  if (write == nullptr) write = ::write;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written > 0) {
      data += written;
      left -= static_cast<size_t>(written);
      continue;
    }
    if (written == 0) return ENOSPC;
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      pollfd ready{fd, POLLOUT, 0};
      // Sleeps until the descriptor is ready instead of spinning; poll's result is unused, as the
      // next write reports any error.
      poll(&ready, 1, -1);
      continue;
    }
    return error;
  }
  return 0;
}

}  // namespace norv
