// Reading what a descriptor has to give, the one way norv reads its input (the queries of
// `norv --csv`).
//
// Policy, as for writing (write_all.h): a read interrupted by a signal (EINTR) is made again,
// and at EAGAIN (a descriptor someone else made non-blocking) it waits with poll(2) until
// there is something to read, as a blocking read would have waited. On Windows the C runtime's
// descriptor is read as it is.
#ifndef NORV_IO_READ_SOME_H_
#define NORV_IO_READ_SOME_H_

#include <cstddef>

namespace norv {

// Reads at most `size` bytes from fd into `data`. Returns how many it read, 0 at the end of
// the input, or -1 with errno set when the read failed.
long ReadSome(int fd, char* data, size_t size);

}  // namespace norv

#endif  // NORV_IO_READ_SOME_H_
