#include "io/file_replacement.h"

#include <cerrno>
#include <cstring>

#include "io/file_replacement_platform.h"

namespace norv {

using file_replacement_platform::SystemClose;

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
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) close_(fd_);
  fd_ = -1;
  if (temporary_[0] != '\0') file_replacement_platform::Remove(temporary_);
  temporary_[0] = '\0';
}

}  // namespace norv
