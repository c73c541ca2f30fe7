// WriteAll on Windows. The C runtime's descriptors block (there is no EAGAIN) and no signal
// interrupts a write, so the policy comes down to its core: a short write goes on with the
// rest, a write that takes nothing counts as no room left, and any error ends it.
//
// Windows has no SIGPIPE. Its convention for a pipe whose reader has gone (`norv e | more`,
// quit early) is the same as the default action of SIGPIPE: the writer ends without a word.
// So a write refused for that reason ends the process at once, with the status a POSIX shell
// shows for it (128 + SIGPIPE), rather than being reported (the C runtime would give it as
// EINVAL or EPIPE).
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "console/write_all.h"

namespace norv {
namespace {

ssize_t CrtWrite(int fd, const void* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

constexpr UINT ClosedPipeStatus = 128 + 13;

bool ReaderHasGone() {
  const DWORD error = GetLastError();
  // ERROR_NO_DATA is what Windows gives for a pipe closed at the other end; wine gives
  // ERROR_PIPE_NOT_CONNECTED.
  return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes, WriteCall write) {
  if (write == nullptr) write = CrtWrite;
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
    if (write == CrtWrite && ReaderHasGone()) ExitProcess(ClosedPipeStatus);
    return error;
  }
  return 0;
}

}  // namespace norv
