// A file replaced only once its new content is complete: the old one stays as it was through
// every failure, its mode carries over, and nothing is left behind.
#include "io/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "io/replacement_names.h"
#include "io/write_all.h"

namespace norv {
namespace {

namespace fs = std::filesystem;

constexpr char Name[] = "data.txt";

// Each test in a folder of its own, which the file and its replacement share.
class Replacement : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "norv-replace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  static void Put(const std::string& text, fs::perms mode = fs::perms(0644)) {
    std::ofstream(Name, std::ios::binary) << text;
    fs::permissions(Name, mode);
  }
  static std::string Contents(const fs::path& path = Name) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t ModeOf(const char* path) {
    struct stat info {};
    EXPECT_EQ(lstat(path, &info), 0);
    return info.st_mode & 07777;
  }

  // Runs `step` in a child process as an unprivileged user when this one is root (who may
  // write anything), and gives its result: an errno, or -1 when the child could not run it.
  static int AsUnprivileged(const std::function<int()>& step) {
    pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
      _exit(step());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
  }

  fs::path previous_, folder_;
};

TEST_F(Replacement, TheOldFileStaysUntilTheCommitAndTakesTheNewContentWithItsMode) {
  Put("old content, longer than the new\n", fs::perms(0640));
  FileReplacement file;
  ASSERT_EQ(file.Open(Name), 0);
  ASSERT_EQ(WriteAll(file.Descriptor(), "new\r\n"), 0);
  EXPECT_EQ(Contents(), "old content, longer than the new\n") << "nothing replaced yet";
  ASSERT_EQ(Names().size(), 2u);
  const std::string beside = Names()[1];
  EXPECT_EQ(replacement_names::OwnerOf(beside, Name), static_cast<unsigned long>(getpid()))
      << beside << " says whose it is";
  EXPECT_EQ(ModeOf(beside.c_str()), 0640u) << "the new file has the old one's mode";

  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(Contents(), "new\r\n");
  EXPECT_EQ(ModeOf(Name), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{Name});
}

TEST_F(Replacement, ANewFileGetsTheModeThatTheUmaskLeaves) {
  const mode_t before = umask(027);
  FileReplacement file;
  const int opened = file.Open(Name);
  umask(before);
  ASSERT_EQ(opened, 0);
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(ModeOf(Name), 0640u);
  EXPECT_EQ(Contents(), "");
}

TEST_F(Replacement, EveryFailureLeavesTheOldFileAsItWasAndNothingBeside) {
  struct FailureCase {
    const char* name;
    std::function<int(FileReplacement&)> end;  // the end of the writing, and its result
    int result;
  };
  // A close that reports a failure (as NFS does for a write it could not make), after
  // closing the descriptor as close(2) always does.
  static int closeCalls = 0;
  CloseCall failingClose = [](int fd) {
    ++closeCalls;
    ::close(fd);
    errno = EIO;
    return -1;
  };
  const FailureCase cases[] = {
      {"discarded",
       [](FileReplacement& file) {
         file.Discard();
         return 0;
       },
       0},
      {"ended without a commit", [](FileReplacement&) { return 0; }, 0},
      {"the close fails", [](FileReplacement& file) { return file.Commit(); }, EIO},
      {"the rename fails",
       [](FileReplacement& file) {
         fs::remove(Name);
         fs::create_directories("data.txt/in the way");
         return file.Commit();
       },
       EISDIR},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Name);
    Put("old\n");
    int result;
    closeCalls = 0;
    {
      FileReplacement file(std::string(c.name) == "the close fails" ? failingClose : nullptr);
      ASSERT_EQ(file.Open(Name), 0);
      ASSERT_EQ(WriteAll(file.Descriptor(), "partial"), 0);
      result = c.end(file);
    }
    EXPECT_EQ(result, c.result);
    if (c.result == EISDIR) {
      EXPECT_TRUE(fs::exists("data.txt/in the way"));
    } else {
      EXPECT_EQ(Contents(), "old\n");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{Name});
  }
  EXPECT_EQ(closeCalls, 0) << "the last case used the system's close";
}

TEST_F(Replacement, ANameThatCannotBeWrittenOrAFolderThatTakesNoFileFailsAtOpen) {
  // The folder open to everyone, so that only the file's own mode stands in the way.
  fs::permissions(folder_, fs::perms(0777));
  Put("old\n", fs::perms(0444));
  EXPECT_EQ(AsUnprivileged([] { return FileReplacement().Open(Name); }), EACCES);
  EXPECT_EQ(Contents(), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{Name});

  // No data.txt, in a folder that takes no new file.
  fs::remove(Name);
  fs::permissions(folder_, fs::perms(0555));
  EXPECT_EQ(AsUnprivileged([] { return FileReplacement().Open(Name); }), EACCES);
  fs::permissions(folder_, fs::perms(0700));
  EXPECT_TRUE(Names().empty());

  fs::create_directory(Name);
  FileReplacement file;
  EXPECT_EQ(file.Open(Name), EISDIR);
  EXPECT_EQ(file.Descriptor(), -1);
  EXPECT_EQ(Names(), std::vector<std::string>{Name});
}

// The new content of `name`, written and committed by an unprivileged process: its errno.
int ReplaceUnprivileged(const char* name, std::string_view content) {
  FileReplacement file;
  if (const int error = file.Open(name); error != 0) return error;
  if (const int error = WriteAll(file.Descriptor(), content); error != 0) return error;
  return file.Commit();
}

TEST_F(Replacement, AFileThatTheProcessMayWriteButNotReplaceIsWrittenInPlace) {
  struct Case {
    const char* name;
    fs::perms folder;
  };
  // A folder that takes no new file; a shared one (sticky, as /tmp) whose owner, as the
  // file's, is someone else: the unprivileged process may write the file but not rename over
  // it. The folder and the file belong to this process's user, who is not that process's
  // unless this one is root; so the shared case needs root.
  const Case cases[] = {
      {"a folder that takes no new file", fs::perms(0555)},
      {"a shared folder", fs::perms(01777)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder == fs::perms(01777) && geteuid() != 0) continue;
    fs::permissions(folder_, fs::perms(0700));
    Put("old content, longer than the new\n", fs::perms(0666));
    struct stat before {};
    ASSERT_EQ(stat(Name, &before), 0);
    fs::permissions(folder_, c.folder);
    EXPECT_EQ(AsUnprivileged([] { return ReplaceUnprivileged(Name, "new\r\n"); }), 0);
    fs::permissions(folder_, fs::perms(0700));
    EXPECT_EQ(Contents(), "new\r\n");
    struct stat after {};
    ASSERT_EQ(stat(Name, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(Names(), std::vector<std::string>{Name});
  }
}

TEST_F(Replacement, ALinkIsReplacedByTheNewFileAndNeverWrittenThrough) {
  struct Case {
    const char* name;
    const char* target;  // what the link names, in the folder
    bool targetExists;
  };
  const Case cases[] = {
      {"a link to a file", "target.txt", true},
      {"a dangling link", "missing.txt", false},
      {"a link to a device", "/dev/full", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("target.txt");
    fs::remove(Name);
    std::ofstream("target.txt") << "old\n";
    fs::permissions("target.txt", fs::perms(0604));
    fs::create_symlink(c.target, Name);
    FileReplacement file;
    ASSERT_EQ(file.Open(Name), 0);
    ASSERT_EQ(WriteAll(file.Descriptor(), "new\n"), 0);
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_FALSE(fs::is_symlink(Name));
    EXPECT_EQ(Contents(), "new\n");
    EXPECT_EQ(Contents("target.txt"), "old\n");
    EXPECT_EQ(fs::exists(c.target), c.targetExists);
    if (std::string(c.target) == "target.txt") {
      EXPECT_EQ(ModeOf(Name), 0604u) << "the mode of the file the link named";
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{Name, "target.txt"}));
}

TEST_F(Replacement, ALinkThatTheProcessMayNotReplaceFailsAtOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link that is someone else's";
  // A link of root's in a shared folder of root's, which the unprivileged process may not
  // rename over: it fails at once, the link and its target as they were.
  std::ofstream("target.txt") << "old\n";
  fs::permissions("target.txt", fs::perms(0666));
  fs::create_symlink("target.txt", Name);
  fs::permissions(folder_, fs::perms(01777));
  EXPECT_EQ(AsUnprivileged([] { return FileReplacement().Open(Name); }), EPERM);
  fs::permissions(folder_, fs::perms(0700));
  EXPECT_TRUE(fs::is_symlink(Name));
  EXPECT_EQ(Contents("target.txt"), "old\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{Name, "target.txt"}));
}

TEST_F(Replacement, ADeviceIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a device node";
  // /dev/full's own numbers: writes fail as on a full disk.
  ASSERT_EQ(mknod(Name, S_IFCHR | 0666, makedev(1, 7)), 0);
  FileReplacement full;
  ASSERT_EQ(full.Open(Name), 0);
  EXPECT_EQ(WriteAll(full.Descriptor(), "x"), ENOSPC);
  full.Discard();
  struct stat info {};
  ASSERT_EQ(lstat(Name, &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is not removed";
  EXPECT_EQ(Names(), std::vector<std::string>{Name});
}

TEST_F(Replacement, APipeIsOpenedOnlyOnceItHasAReader) {
  ASSERT_EQ(mkfifo(Name, 0600), 0);
  FileReplacement file;
  ASSERT_EQ(file.Open(Name), 0) << "no wait for a reader here";
  EXPECT_TRUE(file.AwaitsReader());
  EXPECT_EQ(file.Descriptor(), -1);
  pid_t reader = fork();
  if (reader == 0) {
    const int in = open(Name, O_RDONLY);
    char bytes[16] = {};
    const ssize_t n = read(in, bytes, sizeof bytes);
    _exit(n == 4 && std::string_view(bytes, 4) == "new\n" ? 0 : 1);
  }
  ASSERT_EQ(file.WaitForReader(), 0);
  EXPECT_FALSE(file.AwaitsReader());
  ASSERT_EQ(WriteAll(file.Descriptor(), "new\n"), 0);
  EXPECT_EQ(file.Commit(), 0);
  int status = 0;
  waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got the text";
  EXPECT_EQ(Names(), std::vector<std::string>{Name}) << "the pipe is still there";
}

TEST_F(Replacement, TheOldFilesOwnerAndGroupCarryOver) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to someone else";
  Put("old\n", fs::perms(0640));
  ASSERT_EQ(chown(Name, 65534, 65534), 0);
  FileReplacement file;
  ASSERT_EQ(file.Open(Name), 0);
  EXPECT_EQ(file.Commit(), 0);
  struct stat info {};
  ASSERT_EQ(stat(Name, &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A process id that no process has now: a child's, once it has ended and been waited for.
unsigned long EndedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
}

std::string NewFileName(const char* name, unsigned long id, const char* unique) {
  return std::string(name) + replacement_names::Marker + std::to_string(id) + "-" + unique;
}

TEST_F(Replacement, AnOpenRemovesTheNewFilesThatEndedProcessesLeftAndNothingElse) {
  const unsigned long ended = EndedProcess();
  const std::string leftover = NewFileName(Name, ended, "Ab3dE9");
  std::vector<std::string> kept = {
      NewFileName(Name, getppid(), "Ab3dE9"),     // a process that runs
      NewFileName("other.txt", ended, "Ab3dE9"),  // the new file of another name
      NewFileName(Name, ended, "Ab3dE") + ".",    // not a name mkostemp makes
      NewFileName(Name, ended, "Ab3dE9") + "~",   // a copy of one
      NewFileName(Name, ended, "dir123"),         // a folder
      NewFileName(Name, ended, "link12"),         // a link, to a file that stays
      std::string(Name) + ".XXXXXX",              // any other file beside it
      "target.txt",
  };
  std::ofstream(leftover) << "left by a killed export";
  for (const std::string& name : kept) {
    if (name.ends_with("dir123")) {
      fs::create_directory(name);
    } else if (name.ends_with("link12")) {
      fs::create_symlink("target.txt", name);
    } else {
      std::ofstream(name) << "kept";
    }
  }
  std::ofstream(Name) << "old\n";
  FileReplacement file;
  ASSERT_EQ(file.Open(Name), 0);
  EXPECT_FALSE(fs::exists(leftover));
  file.Discard();
  kept.push_back(Name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(), kept);
}

// A process that replaces the file over and over, killed by `signal` at whatever step it is
// at: its handler removes the new file as the consoles' handlers do, so that none stays.
TEST_F(Replacement, AnEndingSignalAtAnyStepLeavesNoNewFile) {
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      struct sigaction end {};
      end.sa_handler = [](int) {
        RemoveUnfinishedReplacement();
        _exit(0);
      };
      sigaction(SIGTERM, &end, nullptr);
      (void)!write(ready[1], "r", 1);
      for (;;) {
        FileReplacement file;
        if (file.Open(Name) == 0) file.Discard();
      }
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // A few of the child's rounds apart, each kill at another of its steps.
    for (int i = 0; i < round % 7; ++i) sched_yield();
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
    ASSERT_EQ(Names(), std::vector<std::string>{}) << "round " << round;
  }
}

}  // namespace
}  // namespace norv
