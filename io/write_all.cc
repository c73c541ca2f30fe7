/*
 * Advances through the buffer after short writes and lets the platform's RetryAfter decide whether
 * a failed one is repeated.
 */
#include "io/write_all.h"

#include <cerrno>

#include "io/write_all_platform.h"

namespace norv {

int WriteAll(int fd, std::string_view bytes, WriteCall write) {
  using write_all_platform::RetryAfter;
  using write_all_platform::SystemWrite;
  if (write == nullptr) write = SystemWrite;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written > 0) {
      data += written;
      left -= static_cast<size_t>(written);
      continue;
    }
    // Returning here keeps a write that takes nothing from looping forever.
    if (written == 0) return ENOSPC;
    // Saved at once, before another call can change errno.
    const int error = errno;
    if (RetryAfter(fd, error, write == SystemWrite)) continue;
    return error;
  }
  return 0;
}

}  // namespace norv
