#include "io/file_replacement.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/file_replacement_platform.h"

namespace norv {
namespace {

// The new file open now, for RemoveUnfinishedReplacement: the name is written while
// unfinishedOpen is 0, so that a handler sees either no file or a whole name. It is cleared
// only after the rename or the removal: a handler that comes between them finds no file of
// that name, and removes nothing.
char unfinishedName[FileReplacement::MaxTemporary];
volatile int unfinishedFd = -1;
volatile std::sig_atomic_t unfinishedOpen = 0;

void NoteUnfinished(const char* name, int fd) {
  std::memcpy(unfinishedName, name, std::strlen(name) + 1);
  unfinishedFd = fd;
  unfinishedOpen = 1;
}

}  // namespace

using file_replacement_platform::SystemClose;

void RemoveUnfinishedReplacement() {
  if (unfinishedOpen) file_replacement_platform::RemoveOnEnd(unfinishedFd, unfinishedName);
}

FileReplacement::FileReplacement(CloseCall close) : close_(close ? close : SystemClose) {}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) Discard();
}

int FileReplacement::Open(const char* name) {
  const size_t length = std::strlen(name);
  if (length > MaxName) return ENAMETOOLONG;
  std::memcpy(temporary_, name, length);
  std::memcpy(temporary_ + length, ".XXXXXX", sizeof ".XXXXXX");
  const int error = file_replacement_platform::OpenBeside(name, temporary_, fd_);
  if (error != 0) {
    fd_ = -1;
    temporary_[0] = '\0';
    return error;
  }
  name_ = name;
  if (temporary_[0] != '\0') NoteUnfinished(temporary_, fd_);
  return 0;
}

int FileReplacement::Commit() {
  const int closed = close_(fd_);
  const int closeError = errno;
  fd_ = -1;
  int error = closed != 0 ? closeError : 0;
  if (error == 0 && temporary_[0] != '\0') {
    error = file_replacement_platform::Rename(temporary_, name_);
  }
  if (error != 0 && temporary_[0] != '\0') file_replacement_platform::Remove(temporary_);
  temporary_[0] = '\0';
  unfinishedOpen = 0;
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) close_(fd_);
  fd_ = -1;
  if (temporary_[0] != '\0') file_replacement_platform::Remove(temporary_);
  temporary_[0] = '\0';
  unfinishedOpen = 0;
}

}  // namespace norv
