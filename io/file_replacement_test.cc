// A file replaced only once its new content is complete: the old one stays as it was through
// every failure, its mode carries over, and nothing is left behind.
#include "io/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_EQ(beside.substr(0, 9), "data.txt.");
  EXPECT_EQ(beside.size(), 9u + 6u);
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

  // A file that could be written, in a folder that takes no new file.
  fs::permissions(Name, fs::perms(0666));
  fs::permissions(folder_, fs::perms(0555));
  EXPECT_EQ(AsUnprivileged([] { return FileReplacement().Open(Name); }), EACCES);
  // And with no file of that name yet: the folder is opened for the removal, since only root
  // may remove a file from a folder that takes no change.
  fs::permissions(folder_, fs::perms(0700));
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

TEST_F(Replacement, ALinkOrADeviceIsWrittenInPlace) {
  // A link to a file elsewhere: the link stays a link, and the file it names takes the text.
  std::ofstream("target.txt") << "old\n";
  fs::create_symlink("target.txt", Name);
  {
    FileReplacement file;
    ASSERT_EQ(file.Open(Name), 0);
    ASSERT_EQ(WriteAll(file.Descriptor(), "new\n"), 0);
    EXPECT_EQ(file.Commit(), 0);
  }
  EXPECT_TRUE(fs::is_symlink(Name));
  EXPECT_EQ(Contents("target.txt"), "new\n");

  fs::remove(Name);
  fs::create_symlink("/dev/full", Name);
  FileReplacement full;
  ASSERT_EQ(full.Open(Name), 0);
  EXPECT_EQ(WriteAll(full.Descriptor(), "x"), ENOSPC);
  full.Discard();
  EXPECT_TRUE(fs::is_symlink(Name)) << "the device is not removed";
  EXPECT_EQ(Names(), (std::vector<std::string>{Name, "target.txt"}));
}

}  // namespace
}  // namespace norv
