// Writing a whole buffer to a descriptor, the one way every output of the program does it (the
// plain console, the terminal console and its mode, the export file).
//
// Policy:
//  - a write interrupted by a signal (EINTR) is made again, and a short write goes on with the
//    rest, so that only a real refusal counts;
//  - EAGAIN (a descriptor someone else made non-blocking, such as a terminal shared with
//    another program) is no failure either: WriteAll waits with poll(2) until the descriptor
//    takes more, as a blocking write would have waited;
//  - any other error ends it at once, and nothing more of the buffer is written. A write that
//    takes no byte at all counts as ENOSPC, as no room left.
// It allocates nothing and calls only write(2) and poll(2), so it is async-signal-safe.
// On Windows (write_all_windows.cc) there is no EINTR or EAGAIN, and a pipe whose reader has
// gone ends the process quietly with status 141, as SIGPIPE's default action does here.
#ifndef NORV_IO_WRITE_ALL_H_
#define NORV_IO_WRITE_ALL_H_

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace norv {

// The system call that WriteAll makes; tests hand in one of their own.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

// Writes all of `bytes` to fd. Returns 0 once everything is written, otherwise the errno of the
// write that failed (never EINTR or EAGAIN).
int WriteAll(int fd, std::string_view bytes, WriteCall write = nullptr);

}  // namespace norv

#endif  // NORV_IO_WRITE_ALL_H_
