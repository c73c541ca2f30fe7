// The POSIX side of FileReplacement: mkostemp(3) beside the file, the old file's mode, owner
// and group made the new one's, rename(2) over it. A symbolic link is replaced by the new
// file itself, as `sed -i` does: writing through it would let whoever planted the link choose
// which file an export overwrites.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "io/file_replacement_platform.h"
#include "io/replacement_names.h"

namespace norv::file_replacement_platform {
namespace {

// The signals whose handlers remove the new file as they end the process.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
sigset_t maskBeforeHold;
// A pipe with no reader yet keeps the ending signals held from the open until the wait for its
// reader: a Ctrl-C that comes between the announcement and the wait then stays pending until
// the wait lets it in, instead of being handled just before a wait that nothing would end.
bool heldForReader = false;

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
  const int probe = open(name, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (probe < 0) return errno;
  close(probe);
  return 0;
}

// A descriptor above the standard ones: with standard output closed (`norv '*' >&-`), the file
// would otherwise take its number, and the console's text would go into it. The number stays
// closed, so that the console's writes fail as they should.
int AboveStandard(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

// `name` itself, cut to zero length: never through a link that took its place meanwhile.
int OpenInPlace(const char* name, char* temporary, int& fd) {
  temporary[0] = '\0';
  fd = AboveStandard(open(name, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
  return fd < 0 ? errno : 0;
}

// A pipe opened for writing waits for a reader; without one yet, it is opened later, once the
// export has said what it is waiting for. One that has a reader stays non-blocking, which
// WriteAll waits out as a blocking write would.
int OpenPipe(const char* name, char* temporary, int& fd) {
  temporary[0] = '\0';
  fd = AboveStandard(open(name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (fd < 0 && errno == ENXIO) heldForReader = true;
  return fd >= 0 || errno == ENXIO ? 0 : errno;
}

// In a folder with the sticky bit (a shared one, as /tmp), only the owner of a file or of the
// folder (or root) may rename over it; anyone the file's mode lets write it can still do that.
bool StickyFolderKeeps(const struct stat& file) {
  struct stat folder;
  const uid_t self = geteuid();
  return stat(".", &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 && self != 0 &&
         self != file.st_uid && self != folder.st_uid;
}

// The new file gets the old one's owner and group as far as the process may give them (root
// any, others a group of their own), then the mode, which a change of owner may have cut.
int TakeOver(int fd, const struct stat* old, mode_t mode) {
  if (old != nullptr && fchown(fd, old->st_uid, old->st_gid) != 0) {
    (void)!fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  return fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace

const CloseCall SystemClose = ::close;

unsigned long ProcessId() {
  return static_cast<unsigned long>(getpid());
}

void HoldEnds() {
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal : EndingSignals) sigaddset(&ends, signal);
  sigprocmask(SIG_BLOCK, &ends, &maskBeforeHold);
}

void ReleaseEnds() {
  if (!heldForReader) sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
}

// A held signal is not delivered at all until the release.
void WaitWhileHeld() {}

int OpenBeside(const char* name, char* temporary, int& fd) {
  struct stat found, linked;
  const struct stat* old = nullptr;  // the file whose mode, owner and group the new one takes
  if (lstat(name, &found) != 0) {
    if (errno != ENOENT) return errno;
    found.st_mode = 0;
  } else if (S_ISLNK(found.st_mode)) {
    // A link that someone else planted in a shared folder cannot be replaced: say so now, not
    // after the whole export.
    if (StickyFolderKeeps(found)) return EPERM;
    if (stat(name, &linked) == 0 && S_ISREG(linked.st_mode)) old = &linked;
  } else if (S_ISFIFO(found.st_mode)) {
    return OpenPipe(name, temporary, fd);
  } else if (!S_ISREG(found.st_mode)) {
    return OpenInPlace(name, temporary, fd);  // a device: nothing of its own to keep
  } else {
    if (const int error = Writable(name); error != 0) return error;
    if (StickyFolderKeeps(found)) return OpenInPlace(name, temporary, fd);
    old = &found;
  }
  fd = mkostemp(temporary, O_CLOEXEC);
  if (fd >= 0 && (fd = AboveStandard(fd)) < 0) {
    const int error = errno;
    unlink(temporary);
    return error;
  }
  if (fd < 0) {
    const int error = errno;
    // A folder that takes no new file leaves only the plain file itself to write.
    if (S_ISREG(found.st_mode) && (error == EACCES || error == EPERM)) {
      return OpenInPlace(name, temporary, fd);
    }
    return error;
  }
  if (const int error = TakeOver(fd, old, old ? old->st_mode & 07777 : NewFileMode()); error != 0) {
    close(fd);
    unlink(temporary);
    return error;
  }
  return 0;
}

// The pipe is tried without blocking, and between tries the ending signals are let in only
// inside ppoll(2), atomically: a Ctrl-C on a terminal (whose handler has no SA_RESTART) that
// came at any time since the open ends the wait with EINTR, which ends the export, and the
// console's next text then ends the run.
int OpenForReader(const char* name, int& fd) {
  constexpr timespec Retry = {0, 20 * 1000 * 1000};
  int error = 0;
  while ((fd = AboveStandard(open(name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC))) < 0) {
    error = errno;
    if (error != ENXIO) break;
    if (ppoll(nullptr, 0, &Retry, &maskBeforeHold) < 0 && errno == EINTR) {
      error = EINTR;
      break;
    }
  }
  heldForReader = false;
  sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
  return fd < 0 ? error : 0;
}

// Only a plain file of such a name goes, and only once kill(2) finds no process of its id (one
// of another user's is found, and kept); a link, a folder or a pipe of that name stays.
void RemoveLeftovers(const char* name) {
  DIR* folder = opendir(".");
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const unsigned long owner = replacement_names::OwnerOf(entry->d_name, name);
    if (owner == 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    struct stat info;
    if (lstat(entry->d_name, &info) == 0 && S_ISREG(info.st_mode)) unlink(entry->d_name);
  }
  closedir(folder);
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
