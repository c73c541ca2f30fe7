/*
 * Collects output bytes in a fixed buffer and writes them to fd_ when Flush is called or Append
 * finds the buffer full.
 */
#include "console/terminal_output.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace norv {

void TerminalOutput::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == sizeof buffer_) Flush();
    size_t n = std::min(bytes.size(), sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void TerminalOutput::AppendCsi(unsigned number, char final) {
  char sequence[16] = {'\x1b', '['};
  size_t length = 2;
  char digits[10];
  size_t count = 0;
  // Digits come out last first, so 120 is stored as 0, 2, 1 and copied back reversed; the do loop
  // gives 0 its one digit.
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0 && count < sizeof digits);
  while (count > 0) sequence[length++] = digits[--count];
  sequence[length++] = final;
  Append(std::string_view(sequence, length));
}

void TerminalOutput::Flush() {
  size_t done = 0;
  while (done < used_) {
    ssize_t n = write(fd_, buffer_ + done, used_ - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // A non-blocking descriptor that is full is waited for, without a time limit.
      pollfd ready{fd_, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  // After a write error the unsent rest is dropped too, so Append has room again.
  used_ = 0;
}

}  // namespace norv
