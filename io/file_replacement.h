// A file written beside the one it is to replace, and put in its place only once it is
// complete: until then, and whenever a write, the close or the replacement itself fails, the
// file of that name stays exactly as it was (or stays absent).
//
//   name                    the file to replace, in the current directory ("data.txt")
//   name.norv-PID-XXXXXX    the new file while it is written (replacement_names.h): created
//                           exclusively under a name nobody can guess, in the same directory
//                           (so that the replacement is one rename), with the mode, owner and
//                           group of the file of that name as far as the process may give
//                           them, or 0666 less the umask for a new one
//
// The file of that name is checked first: where it exists and cannot be written, Open fails as
// creating the file in place would have. A symbolic link is replaced by the new file, never
// written through; the new file takes the mode of the file it named. A device (/dev/null) is
// written in place: it has no content of its own to keep, and a rename would take it away. A
// pipe, too, is written in place, and opened only by WaitForReader, which waits for a reader.
// A plain file that the process may write but not replace (a folder that takes no new file; a
// shared folder, with the sticky bit, where someone else owns both) is written in place, the
// only way left: its old content is then gone should the writing fail.
//
// Each Open removes the new files that earlier processes, killed before they could, left
// beside the file of that name, and nothing else.
#ifndef NORV_IO_FILE_REPLACEMENT_H_
#define NORV_IO_FILE_REPLACEMENT_H_

#include <cstddef>

#include "io/replacement_names.h"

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
  static constexpr size_t MaxTemporary = replacement_names::PatternSize(MaxName);

  explicit FileReplacement(CloseCall close = nullptr);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Discards a file that was not committed.
  ~FileReplacement();

  // Opens the new file for writing. Returns 0, or the errno of the step that failed, after
  // which nothing is open and nothing is left behind. REQUIRES: nothing open yet.
  int Open(const char* name);
  // Whether the file is a pipe that has no reader yet, which WaitForReader opens.
  bool AwaitsReader() const { return awaitsReader_; }
  // Opens the pipe once a reader opens it, or returns at once when none is awaited. Returns 0
  // or errno, after which nothing is open.
  int WaitForReader();
  // The descriptor to write to; -1 when nothing is open or a reader is awaited.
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
  bool awaitsReader_ = false;
  // The new file's name; empty when the file is written in place.
  char temporary_[MaxTemporary] = "";
};

}  // namespace norv

#endif  // NORV_IO_FILE_REPLACEMENT_H_
