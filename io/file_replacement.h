// A file written beside the one it is to replace, and put in its place only once it is
// complete: until then, and whenever a write, the close or the replacement itself fails, the
// file of that name stays exactly as it was (or stays absent).
//
//   name        the file to replace, in the current directory ("data.txt")
//   name.XXXXXX the new file while it is written: created exclusively under a name nobody can
//               guess, in the same directory (so that the replacement is one rename), with the
//               mode that the file of that name has, or 0666 less the umask for a new one
//
// The file of that name is checked first: where it exists and cannot be written, or where the
// directory takes no new file, Open fails as creating the file in place would have. Anything
// there that is not a plain file (a symbolic link, a device such as /dev/null, a pipe) is
// written in place instead, as it always was: there is no content of its own to keep, and a
// rename would take the link or the device away.
#ifndef NORV_IO_FILE_REPLACEMENT_H_
#define NORV_IO_FILE_REPLACEMENT_H_

#include <cstddef>

namespace norv {

// Removes the new file of the FileReplacement that is open, if there is one, and nothing else:
// for a process that ends by a signal (or a console event on Windows), where no destructor
// runs. Async-signal-safe: one unlink (on Windows a close and an unlink). One FileReplacement
// is open at a time.
void RemoveUnfinishedReplacement();

// The system call that closes a descriptor; tests hand in one of their own.
using CloseCall = int (*)(int fd);

class FileReplacement {
 public:
  // The longest name a FileReplacement takes, and the size of its new file's name.
  static constexpr size_t MaxName = 64;
  static constexpr size_t MaxTemporary = MaxName + sizeof ".XXXXXX";

  explicit FileReplacement(CloseCall close = nullptr);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Discards a file that was not committed.
  ~FileReplacement();

  // Opens the new file for writing. Returns 0, or the errno of the step that failed, after
  // which nothing is open and nothing is left behind. REQUIRES: nothing open yet.
  int Open(const char* name);
  // The descriptor to write to; -1 when nothing is open.
  int Descriptor() const { return fd_; }
  // Closes the new file and, when the close succeeded, puts it in the place of the file of that
  // name. Returns 0, or the errno of the close or the rename that failed; then the new file is
  // removed and the file of that name is as it was.
  int Commit();
  // Closes and removes the new file; the file of that name is as it was.
  void Discard();

 private:
  CloseCall close_;
  int fd_ = -1;
  const char* name_ = nullptr;
  // The new file's name; empty when the file is written in place.
  char temporary_[MaxTemporary] = "";
};

}  // namespace norv

#endif  // NORV_IO_FILE_REPLACEMENT_H_
