// The Windows side of WriteAll. The C runtime's descriptors block (there is no EAGAIN) and no
// signal interrupts a write, so no error is worth a second try.
//
// Windows has no SIGPIPE. Its convention for a pipe whose reader has gone (`norv e | more`,
// quit early) is the same as the default action of SIGPIPE: the writer ends without a word.
// So a write refused for that reason ends the process at once, with the status a POSIX shell
// shows for it (128 + SIGPIPE), rather than being reported (the C runtime would give it as
// EINVAL or EPIPE).
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>

#include "io/write_all_platform.h"

namespace norv::write_all_platform {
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

const WriteCall SystemWrite = CrtWrite;

bool RetryAfter(int, int, bool systemWrite) {
  if (systemWrite && ReaderHasGone()) ExitProcess(ClosedPipeStatus);
  return false;
}

}  // namespace norv::write_all_platform
