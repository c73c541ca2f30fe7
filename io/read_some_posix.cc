/*
 * Loops on read(2) until it yields data, end of input or an error that a retry would not cure.
 */
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "io/read_some.h"

namespace norv {

long ReadSome(int fd, char* data, size_t size) {
  for (;;) {
    const ssize_t got = read(fd, data, size);
    if (got >= 0) return long(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLIN, 0};
      // An interrupted poll only leads to another read.
      poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return -1;
    }
  }
}

}  // namespace norv
