// What FileReplacement leaves to each platform: finding what the name holds, creating the new
// file beside it, holding back the process's end while it does, the rename over it and the
// removals. file_replacement_posix.cc and file_replacement_windows.cc each define these;
// file_replacement.cc holds the steps they share.
#ifndef NORV_IO_FILE_REPLACEMENT_PLATFORM_H_
#define NORV_IO_FILE_REPLACEMENT_PLATFORM_H_

#include "io/file_replacement.h"

namespace norv::file_replacement_platform {

// The close FileReplacement makes when the caller names none.
extern const CloseCall SystemClose;

// This process's id, for the new file's name (replacement_names.h).
unsigned long ProcessId();

// From HoldEnds to ReleaseEnds, whatever would end the process and remove the new file (the
// ending signals; on Windows the console's control handler) waits, so that the new file
// exists only once its name is noted for the removal. RemoveOnEnd's caller calls
// WaitWhileHeld first. REQUIRES: one thread holds them at a time.
void HoldEnds();
void ReleaseEnds();
void WaitWhileHeld();

// Opens a new file to replace `name`: `temporary` holds a pattern ending in "XXXXXX", which
// this makes the new file's name. Sets `fd`; leaves `temporary` empty where `name` is to be
// written in place (then `fd` is `name` itself, cut to zero length), and `fd` -1 for a pipe
// that has no reader yet (OpenForReader opens it). Returns 0 or the errno of the step that
// failed, with nothing open and nothing left behind.
int OpenBeside(const char* name, char* temporary, int& fd);

// Opens the pipe `name` for writing, waiting for a reader. Returns 0 or errno.
int OpenForReader(const char* name, int& fd);

// Removes the new files of `name` that earlier processes, now ended, left in the folder.
void RemoveLeftovers(const char* name);

// Puts the file `temporary` in the place of `name`, replacing it. Returns 0 or errno.
int Rename(const char* temporary, const char* name);

// Removes the file `temporary`.
void Remove(const char* temporary);

// Removes the file `temporary` that is still open as `fd`, from a signal handler (or a console
// control handler, on a thread of its own) as the process ends.
void RemoveOnEnd(int fd, const char* temporary);

}  // namespace norv::file_replacement_platform

#endif  // NORV_IO_FILE_REPLACEMENT_PLATFORM_H_
