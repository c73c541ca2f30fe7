// What WriteAll's one loop leaves to each platform: the system's own write, and what to do
// after a write that took nothing. write_all_posix.cc and write_all_windows.cc each define
// these; write_all.cc holds the loop they share.
#ifndef NORV_IO_WRITE_ALL_PLATFORM_H_
#define NORV_IO_WRITE_ALL_PLATFORM_H_

#include "io/write_all.h"

namespace norv::write_all_platform {

// The write WriteAll makes when the caller names none.
extern const WriteCall SystemWrite;

// Called after a write failed with `error` (errno); true to write again, false to give up with
// that error. `systemWrite` says whether the write was the system's own, not a test's script.
bool RetryAfter(int fd, int error, bool systemWrite);

}  // namespace norv::write_all_platform

#endif  // NORV_IO_WRITE_ALL_PLATFORM_H_
