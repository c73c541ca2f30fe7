#include "io/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/file_replacement_platform.h"

namespace norv {
namespace {

namespace platform = file_replacement_platform;

// The new file open now, for RemoveUnfinishedReplacement: the name is written while
// unfinishedOpen is 0, and a fence keeps the compiler from setting the flag before the name is
// whole, so that a handler sees either no file or a whole name. It is cleared only after the
// rename or the removal: a handler that comes between them finds no file of that name, and
// removes nothing.
char unfinishedName[FileReplacement::MaxTemporary];
volatile std::sig_atomic_t unfinishedFd = -1;
volatile std::sig_atomic_t unfinishedOpen = 0;

void NoteUnfinished(const char* name, int fd) {
  std::memcpy(unfinishedName, name, std::strlen(name) + 1);
  unfinishedFd = fd;
  std::atomic_signal_fence(std::memory_order_release);
  unfinishedOpen = 1;
}

}  // namespace

using platform::SystemClose;

void RemoveUnfinishedReplacement() {
  platform::WaitWhileHeld();
  if (!unfinishedOpen) return;
  std::atomic_signal_fence(std::memory_order_acquire);
  platform::RemoveOnEnd(unfinishedFd, unfinishedName);
}

FileReplacement::FileReplacement(CloseCall close) : close_(close ? close : SystemClose) {}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) Discard();
}

// The new file is created and its name noted with the ends held, so that no signal comes
// between them and leaves a file that nobody removes.
int FileReplacement::Open(const char* name) {
  const size_t length = std::strlen(name);
  if (length > MaxName) return ENAMETOOLONG;
  replacement_names::MakePattern(name, length, platform::ProcessId(), temporary_);
  platform::HoldEnds();
  const int error = platform::OpenBeside(name, temporary_, fd_);
  if (error == 0 && temporary_[0] != '\0') NoteUnfinished(temporary_, fd_);
  platform::ReleaseEnds();
  if (error != 0) {
    fd_ = -1;
    temporary_[0] = '\0';
    return error;
  }
  name_ = name;
  awaitsReader_ = fd_ < 0;
  if (temporary_[0] != '\0') platform::RemoveLeftovers(name);
  return 0;
}

int FileReplacement::WaitForReader() {
  if (!awaitsReader_) return 0;
  awaitsReader_ = false;
  const int error = platform::OpenForReader(name_, fd_);
  if (error != 0) fd_ = -1;
  return error;
}

int FileReplacement::Commit() {
  const int closed = close_(fd_);
  const int closeError = errno;
  fd_ = -1;
  int error = closed != 0 ? closeError : 0;
  if (error == 0 && temporary_[0] != '\0') {
    error = platform::Rename(temporary_, name_);
  }
  if (error != 0 && temporary_[0] != '\0') platform::Remove(temporary_);
  temporary_[0] = '\0';
  unfinishedOpen = 0;
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) close_(fd_);
  fd_ = -1;
  awaitsReader_ = false;
  if (temporary_[0] != '\0') platform::Remove(temporary_);
  temporary_[0] = '\0';
  unfinishedOpen = 0;
}

}  // namespace norv
