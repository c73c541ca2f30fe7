/*
 * Collects text and control sequences in one buffer, so they reach the descriptor in the order of
 * the calls.
 */
#include "console/terminal/terminal_output.h"

#include <algorithm>
#include <cstring>

#include "console/terminal/terminal_mode.h"
#include "io/write_all.h"

namespace norv {

void TerminalOutput::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    // Flushes only when more bytes need room: text that exactly fills the buffer stays there until
    // the next call.
    if (used_ == sizeof buffer_) Flush();
    size_t n = std::min(bytes.size(), sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

size_t FormatCsi(unsigned number, char final, char (&sequence)[CsiMostBytes]) {
  sequence[0] = '\x1b';
  sequence[1] = '[';
  size_t length = 2;
  char digits[10];
  size_t count = 0;
  // Digits come lowest first, so 120 is collected as 0, 2, 1 and copied backwards; the test at the
  // end gives 0 its one digit.
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0 && count < sizeof digits);
  while (count > 0) sequence[length++] = digits[--count];
  sequence[length++] = final;
  return length;
}

void TerminalOutput::AppendCsi(unsigned number, char final) {
  char sequence[CsiMostBytes];
  Append(std::string_view(sequence, FormatCsi(number, final, sequence)));
}

void TerminalOutput::Flush() {
  const std::string_view bytes(buffer_, used_);
  used_ = 0;
  if (WriteAll(fd_, bytes) != 0) EndAfterFailedWrite();
}

}  // namespace norv
