// The real norv binary exporting (`norv '*'`) into whatever data.txt is in a temporary folder:
// a file, a link, a device, a pipe; a folder that takes no new file; an export killed part way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "report/export_file.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

namespace fs = std::filesystem;

// Runs norv as a child process in a temporary folder made for each test, then judges the export by
// what is left there and by the child's output and exit status. A test first prepares data.txt,
// starts the child through RunPiped, StartExport or a PtySession, and can compare the written text
// with Complete(), the export that one run into an empty folder gave. The fixture's folder_ links
// these steps: it is where the test prepares, the child's working directory, and what Names()
// lists afterwards to show a leftover new file.
const std::string Announced = std::string("\n") + ExportSendingText + "\n";
const std::string Succeeded = Announced + ExportDoneText + "\n";

std::string Text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  return all.str();
}

struct stat Lstat(const fs::path& path) {
  // Describes a link itself, not its target, which the inode and device checks rely on. If lstat
  // fails, the caller gets a zeroed struct.
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

class ExportTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "norv-target-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Reachable by an unprivileged child, whose own rights then decide.
    fs::permissions(folder_, fs::perms(0755));
  }
  void TearDown() override {
    // A test may leave the folder at 0555, where an ordinary user cannot delete entries, so write
    // permission comes back before remove_all.
    fs::permissions(folder_, fs::perms(0755));
    fs::remove_all(folder_);
  }

  // The whole export, as a run into an empty folder writes it.
  static const std::string& Complete() {
    // Runs norv once, on the first call, in a folder of its own, and keeps the text for later
    // calls in this process. The checks inside are EXPECT because ASSERT would return without a
    // value.
    static const std::string complete = [] {
      std::string pattern = (fs::temp_directory_path() / "norv-complete-XXXXXX").string();
      EXPECT_NE(mkdtemp(pattern.data()), nullptr);
      EXPECT_EQ(RunPiped({NorvBinary(), "*"}, pattern).status, 0);
      std::string text = Text(fs::path(pattern) / "data.txt");
      fs::remove_all(pattern);
      return text;
    }();
    return complete;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// Each case makes its own data.txt, runs the export and checks the outcome, the names in the
// folder and the inode of data.txt. The inode tells the two ways of writing apart: a new file that
// takes the old one's place has a different number, a file written in place keeps it.
TEST_F(ExportTarget, EachKindOfDataTxtIsReplacedOrWrittenInPlaceNeverThroughALink) {
  struct Case {
    const char* name;
    bool needsRoot;     // to make a device node
    bool unprivileged;  // run as someone the folder's and the files' modes hold back
    std::function<void(const fs::path&)> make;
    int status;
    std::string err;
    std::function<void(const fs::path&)> check;
  };
  const std::string old = "the user's previous export\r\n";
  const std::string cannot = std::string(ExportCannotCreateText) + "\n";
  auto put = [&](const fs::path& path, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << old;
    fs::permissions(path, mode);
  };
  const Case cases[] = {
      {"a plain file", false, false,
       [&](const fs::path& f) { put(f / "data.txt", fs::perms(0604)); }, 0, "",
       [&](const fs::path& f) {
         EXPECT_EQ(Text(f / "data.txt"), Complete());
         // 0604 is neither what a umask of 022 gives (0644) nor what mkstemp gives (0600), so a
         // match points to the old file's mode being carried over.
         EXPECT_EQ(fs::status(f / "data.txt").permissions(), fs::perms(0604));
       }},
      {"a link to a file", false, false,
       [&](const fs::path& f) {
         put(f / "target.txt", fs::perms(0640));
         fs::create_symlink("target.txt", f / "data.txt");
       },
       0, "",
       [&](const fs::path& f) {
         EXPECT_FALSE(fs::is_symlink(f / "data.txt")) << "the link itself is replaced";
         EXPECT_EQ(Text(f / "data.txt"), Complete());
         EXPECT_EQ(fs::status(f / "data.txt").permissions(), fs::perms(0640));
         EXPECT_EQ(Text(f / "target.txt"), old) << "nothing written through it";
       }},
      {"a dangling link", false, false,
       [&](const fs::path& f) { fs::create_symlink("missing.txt", f / "data.txt"); }, 0, "",
       [&](const fs::path& f) {
         EXPECT_FALSE(fs::is_symlink(f / "data.txt"));
         EXPECT_EQ(Text(f / "data.txt"), Complete());
         EXPECT_FALSE(fs::exists(f / "missing.txt")) << "its target is not created";
       }},
      {"a link in a folder that takes no new file", false, true,
       [&](const fs::path& f) {
         // Anyone may write this target, so only the folder's 0555 stands in the way: the export
         // must fail rather than fall back to writing through the link.
         put(f / "target.txt", fs::perms(0666));
         fs::create_symlink("target.txt", f / "data.txt");
         fs::permissions(f, fs::perms(0555));
       },
       1, cannot,
       [&](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "data.txt"));
         EXPECT_EQ(Text(f / "target.txt"), old) << "nothing written through it";
       }},
      {"a plain file in a folder that takes no new file", false, true,
       [&](const fs::path& f) {
         // The same folder, but no link: here the export falls back to overwriting the file, which
         // its 0666 allows.
         put(f / "data.txt", fs::perms(0666));
         fs::permissions(f, fs::perms(0555));
       },
       0, "", [&](const fs::path& f) { EXPECT_EQ(Text(f / "data.txt"), Complete()); }},
      {"a device", true, false,
       [&](const fs::path& f) {
         // /dev/null's own numbers.
         ASSERT_EQ(mknod((f / "data.txt").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
       },
       0, "", [&](const fs::path& f) { EXPECT_TRUE(S_ISCHR(Lstat(f / "data.txt").st_mode)); }},
  };
  Complete();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && geteuid() != 0) continue;
    // The case before may have left 0555, which would block the removals below; fs::remove takes
    // away a link, not its target.
    fs::permissions(folder_, fs::perms(0755));
    for (const std::string& name : Names()) fs::remove(folder_ / name);
    c.make(folder_);
    const ino_t before = Lstat(folder_ / "data.txt").st_ino;
    const std::vector<std::string> names = Names();
    PipedSetup setup;
    setup.workingDirectory = folder_.string();
    setup.unprivileged = c.unprivileged;
    PipedResult result = RunPiped({NorvBinary(), "*"}, setup);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.status == 0 ? Succeeded : "\n");
    EXPECT_EQ(result.err, c.err);
    c.check(folder_);
    EXPECT_EQ(Names(), names) << "nothing left beside";
    // The two unprivileged cases cannot replace the directory entry, and a device is written as it
    // is. The failed link case also keeps its inode, since the link was not touched.
    const bool inPlace = c.unprivileged || c.needsRoot;
    EXPECT_EQ(Lstat(folder_ / "data.txt").st_ino == before, inPlace);
  }
}

TEST_F(ExportTarget, TheOwnerAndGroupOfTheOldFileCarryOver) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to someone else";
  std::ofstream(folder_ / "data.txt") << "old\n";
  fs::permissions(folder_ / "data.txt", fs::perms(0640));
  ASSERT_EQ(chown((folder_ / "data.txt").c_str(), UnprivilegedId, UnprivilegedId), 0);
  ASSERT_EQ(RunPiped({NorvBinary(), "*"}, folder_.string()).status, 0);
  const struct stat info = Lstat(folder_ / "data.txt");
  EXPECT_EQ(info.st_uid, UnprivilegedId);
  EXPECT_EQ(info.st_gid, UnprivilegedId);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_GT(info.st_size, 100000);
}

// A child norv '*' in `folder` whose standard output is `out`; its pid.
pid_t StartExport(const fs::path& folder, int out) {
  pid_t child = fork();
  if (child == 0) {
    setsid();
    if (chdir(folder.c_str()) != 0 || dup2(out, 1) < 0) _exit(126);
    ExecNorv({"*"});
  }
  return child;
}

int StatusOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  // A death by signal is reported as a shell does: SIGKILL, number 9, gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads `in` until `text` has arrived or the writer has closed it; gives up (so that a program
// that waits first fails the test rather than hanging it) after a long quiet.
std::string ReadUntil(int in, const std::string& text) {
  std::string arrived;
  // Searches all that has arrived, so a text split over two reads is still found. The 30 seconds
  // below start again with each arrival.
  while (arrived.find(text) == std::string::npos) {
    pollfd ready{in, POLLIN, 0};
    if (poll(&ready, 1, 30000) <= 0) break;
    char bytes[4096];
    const ssize_t n = read(in, bytes, sizeof bytes);
    if (n <= 0) break;
    arrived.append(bytes, size_t(n));
  }
  return arrived;
}

TEST_F(ExportTarget, APipeShowsTheAnnouncementBeforeItWaitsForAReader) {
  ASSERT_EQ(mkfifo((folder_ / "data.txt").c_str(), 0600), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = StartExport(folder_, out[1]);
  // With this copy open, the read end would never see the end of the output after the child has
  // gone.
  close(out[1]);
  EXPECT_EQ(ReadUntil(out[0], Announced), Announced) << "shown with no reader yet";
  const int data = open((folder_ / "data.txt").c_str(), O_RDONLY);
  ASSERT_GE(data, 0);
  std::string exported;
  char bytes[65536];
  for (ssize_t n; (n = read(data, bytes, sizeof bytes)) > 0;) exported.append(bytes, size_t(n));
  close(data);
  // The expected rest holds no empty line, so this reads until the child closes its output and
  // returns everything after the announcement.
  EXPECT_EQ(ReadUntil(out[0], "\n\n"), std::string(ExportDoneText) + "\n");
  close(out[0]);
  EXPECT_EQ(StatusOf(child), 0);
  EXPECT_EQ(exported, Complete());
  EXPECT_EQ(Names(), std::vector<std::string>{"data.txt"});
}

// On a terminal, a Ctrl-C while the pipe waits for its reader ends the run as anywhere else.
TEST_F(ExportTarget, ACtrlCWhileAPipeWaitsForItsReaderEndsTheRun) {
  ASSERT_EQ(mkfifo((folder_ / "data.txt").c_str(), 0600), 0);
  PtyOptions options;
  options.workingDirectory = folder_.string();
  PtySession session({NorvBinary(), "*"}, options);
  // No reader ever opens the pipe, so once the announcement is shown the export cannot finish by
  // itself and the key is what ends it.
  ASSERT_TRUE(session.WaitForText(ExportSendingText));
  session.Send("\x03");
  EXPECT_EQ(session.WaitForExit(), BreakExitStatus);
  EXPECT_TRUE(session.WaitForText("^C"));
  EXPECT_EQ(Names(), std::vector<std::string>{"data.txt"});
}

// The export waits at its announcement on a standard output that is a full pipe, with its new
// file made (the test sees it made); then it is ended by `signal`. A SIGKILL leaves the new
// file, which the next export in that folder removes; any other signal's handler removes it.
TEST_F(ExportTarget, TheNewFileOfAKilledExportGoesAtTheNextExportAndNothingElseDoes) {
  struct Case {
    const char* name;
    int signal;
    bool left;
  };
  const Case cases[] = {
      {"SIGKILL", SIGKILL, true},
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
  };
  Complete();
  const std::string old = "the user's previous export\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Names()) fs::remove(folder_ / name);
    std::ofstream(folder_ / "data.txt", std::ios::binary) << old;
    // Resembles the new file's name but lacks its norv- part; the clean-up of the next export must
    // not take it.
    std::ofstream(folder_ / "data.txt.XXXXXX") << "someone else's";

    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Watches before the child starts, so the creation cannot be missed.
    ASSERT_GE(inotify_add_watch(watch, folder_.c_str(), IN_CREATE), 0);
    int out[2];
    ASSERT_EQ(pipe2(out, O_NONBLOCK), 0);
    // Writes single bytes until the non-blocking pipe refuses one, which leaves it completely
    // full.
    while (write(out[1], "x", 1) == 1) {
    }
    // The flag belongs to the open pipe end that the child will share, so it is cleared first: the
    // child's write must block, not fail with EAGAIN.
    fcntl(out[1], F_SETFL, 0);
    const pid_t child = StartExport(folder_, out[1]);
    close(out[1]);
    // exec keeps the process id, so the pid from fork appears in the new file's name.
    const std::string made = "data.txt.norv-" + std::to_string(child) + "-";
    bool seen = false;
    while (!seen) {
      // A program that never waits at its announcement ends the test, not hangs it.
      pollfd ready{watch, POLLIN, 0};
      if (poll(&ready, 1, 30000) <= 0) break;
      alignas(inotify_event) char events[4096];
      const ssize_t n = read(watch, events, sizeof events);
      ASSERT_GT(n, 0);
      for (char* at = events; at < events + n;) {
        const auto* event = reinterpret_cast<inotify_event*>(at);
        seen = seen || std::string(event->name).starts_with(made);
        at += sizeof(inotify_event) + event->len;
      }
    }
    close(watch);
    EXPECT_TRUE(seen) << made << "XXXXXX made, and the announcement waited for";
    kill(child, c.signal);
    EXPECT_EQ(StatusOf(child), c.signal == SIGKILL ? 128 + SIGKILL : BreakExitStatus);
    close(out[0]);
    // data.txt and the other person's file make two; a new file left by SIGKILL makes three.
    EXPECT_EQ(Names().size(), c.left ? 3u : 2u);
    EXPECT_EQ(Text(folder_ / "data.txt"), old);

    PipedResult next = RunPiped({NorvBinary(), "*"}, folder_.string());
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(Text(folder_ / "data.txt"), Complete());
    // After the SIGKILL case this also shows that the leftover was removed, although its name
    // holds the pid of another process.
    EXPECT_EQ(Names(), (std::vector<std::string>{"data.txt", "data.txt.XXXXXX"}));
  }
}

}  // namespace
}  // namespace norv::testing
