// The Windows side of FileReplacement: the C runtime's mkstemp beside the file (binary, so
// that the lines' own CR LF stay as they are), MoveFileExA over it. A Windows file has no mode
// to carry over beyond being read-only, which a file that can be replaced is not.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "io/file_replacement_platform.h"

namespace norv::file_replacement_platform {
namespace {

int CrtClose(int fd) {
  return _close(fd);
}

int Writable(const char* name) {
  const int probe = _open(name, _O_WRONLY | _O_BINARY);
  if (probe < 0) return errno;
  _close(probe);
  return 0;
}

// The errno that the C runtime would give for the system's error code.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    default:
      return EIO;
  }
}

}  // namespace

const CloseCall SystemClose = CrtClose;

int OpenBeside(const char* name, char* temporary, int& fd) {
  struct _stat64 existing;
  if (_stat64(name, &existing) == 0) {
    if ((existing.st_mode & _S_IFMT) != _S_IFREG) {
      temporary[0] = '\0';
      fd = _open(name, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
      return fd < 0 ? errno : 0;
    }
    if (const int error = Writable(name); error != 0) return error;
  } else if (errno != ENOENT) {
    return errno;
  }
  fd = mkstemp(temporary);
  return fd < 0 ? errno : 0;
}

int Rename(const char* temporary, const char* name) {
  return MoveFileExA(temporary, name, MOVEFILE_REPLACE_EXISTING) ? 0 : ErrnoOf(GetLastError());
}

void Remove(const char* temporary) {
  _unlink(temporary);
}

// A file open in the C runtime is not shared for deletion, so it is closed first; the process
// ends right after, whatever the program's own thread was doing with it.
void RemoveOnEnd(int fd, const char* temporary) {
  _close(fd);
  _unlink(temporary);
}

}  // namespace norv::file_replacement_platform
