// The POSIX side of FileReplacement: mkostemp(3) beside the file, its mode made the file's own,
// rename(2) over it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "io/file_replacement_platform.h"

namespace norv::file_replacement_platform {
namespace {

// The mode a file created by open(2) with 0666 gets. umask(2) can only be read by setting it;
// it is put back at once (one thread).
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The check that creating the file in place made: an existing file must take writes. The file
// is opened for writing and closed again, without being cut.
int Writable(const char* name) {
  const int probe = open(name, O_WRONLY | O_CLOEXEC);
  if (probe < 0) return errno;
  close(probe);
  return 0;
}

}  // namespace

const CloseCall SystemClose = ::close;

int OpenBeside(const char* name, char* temporary, int& fd) {
  struct stat existing;
  mode_t mode;
  if (lstat(name, &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      temporary[0] = '\0';
      fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      return fd < 0 ? errno : 0;
    }
    if (const int error = Writable(name); error != 0) return error;
    mode = existing.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = NewFileMode();
  } else {
    return errno;
  }
  fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return errno;
  if (fchmod(fd, mode) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary);
    return error;
  }
  return 0;
}

int Rename(const char* temporary, const char* name) {
  return std::rename(temporary, name) == 0 ? 0 : errno;
}

void Remove(const char* temporary) {
  unlink(temporary);
}

// The descriptor goes with the process; unlink(2) is async-signal-safe.
void RemoveOnEnd(int, const char* temporary) {
  unlink(temporary);
}

}  // namespace norv::file_replacement_platform
