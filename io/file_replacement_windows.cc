// The Windows side of FileReplacement: the C runtime's mkstemp beside the file (binary, so
// that the lines' own CR LF stay as they are), MoveFileExA over it; a symbolic link there is
// replaced, as MoveFileEx does, not written through. A Windows file has no mode to carry over
// beyond being read-only, which a file that can be replaced is not.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "io/file_replacement_platform.h"
#include "io/replacement_names.h"

namespace norv::file_replacement_platform {
namespace {

// Held from the new file's creation until its name is noted: the console's control handler,
// which runs on a thread of its own, waits for it before it removes the file.
SRWLOCK opening = SRWLOCK_INIT;

int OpenInPlace(const char* name, char* temporary, int& fd) {
  temporary[0] = '\0';
  fd = _open(name, _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
  return fd < 0 ? errno : 0;
}

// Whether the process of `id` has ended: there is no such process, or it has exited.
bool Ended(unsigned long id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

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

unsigned long ProcessId() {
  return static_cast<unsigned long>(_getpid());
}

void HoldEnds() {
  AcquireSRWLockExclusive(&opening);
}

void ReleaseEnds() {
  ReleaseSRWLockExclusive(&opening);
}

// The handler never gives the lock back: the process ends right after.
void WaitWhileHeld() {
  AcquireSRWLockExclusive(&opening);
}

int OpenBeside(const char* name, char* temporary, int& fd) {
  struct _stat64 existing;
  bool plain = false;
  if (_stat64(name, &existing) == 0) {
    if ((existing.st_mode & _S_IFMT) != _S_IFREG) return OpenInPlace(name, temporary, fd);
    if (const int error = Writable(name); error != 0) return error;
    plain = true;
  } else if (errno != ENOENT) {
    return errno;
  }
  fd = mkstemp(temporary);
  if (fd >= 0) return 0;
  // A folder that takes no new file leaves only the plain file itself to write.
  if (plain && errno == EACCES) return OpenInPlace(name, temporary, fd);
  return errno;
}

// Windows has no named pipe in a folder: OpenBeside never leaves one to wait for.
int OpenForReader(const char*, int&) {
  return EINVAL;
}

void RemoveLeftovers(const char* name) {
  char pattern[FileReplacement::MaxName + sizeof replacement_names::Marker + 1];
  const size_t length = std::strlen(name);
  std::memcpy(pattern, name, length);
  std::memcpy(pattern + length, replacement_names::Marker, sizeof replacement_names::Marker);
  std::memcpy(pattern + length + sizeof replacement_names::Marker - 1, "*", 2);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const unsigned long owner = replacement_names::OwnerOf(found.cFileName, name);
    if (owner != 0 && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && Ended(owner)) {
      DeleteFileA(found.cFileName);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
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
