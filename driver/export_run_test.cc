// Export runs (`norv *`) into data.txt in a temporary folder, on a console in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include "driver/driver.h"
#include "report/export_file.h"
#include "tests/support/place_fixture.h"
#include "tests/support/screen_console.h"

namespace norv {
namespace {

namespace fs = std::filesystem;
using testing::FixturePlace;
using testing::PlaceFixture;

// Each test runs in a folder of its own, which is where data.txt goes.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // A new folder of a name not taken yet (mkdtemp is POSIX's).
    for (int n = 0; folder_.empty(); ++n) {
      fs::path candidate = fs::temp_directory_path() /
                           ("norv-export-" + std::to_string(getpid()) + "-" + std::to_string(n));
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  int RunExport(ScreenConsole& screen, const PlaceData& places) {
    std::vector<const char*> args = {"*"};
    return RunNorv(args, screen, places);
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path previous_, folder_;
};

const std::vector<FixturePlace>& Places() {
  static const std::vector<FixturePlace> places = {
      {4552, 4, "FARNESK"},  {800, 6, "DARWIN"}, {200, 8, "ANU"},        {2600, 8, "ANU"},
      {5000, 3, "ADELAIDE"}, {6000, 5, "PERTH"}, {3000, 2, "MELBOURNE"}, {7000, 7, "HOBART"},
  };
  return places;
}

TEST_F(Export, WritesEveryPlaceInStoredOrderWithCrLfLineEnds) {
  PlaceFixture fixture(Places());
  ScreenConsole screen;
  screen.TypeKey(27);  // Esc does nothing during an export
  EXPECT_EQ(RunExport(screen, fixture.data()), 0);
  EXPECT_EQ(Contents("data.txt"),
            "4552 QLD FARNESK\r\n"
            "0800  NT DARWIN\r\n"
            "0200 ACT ANU\r\n"
            "2600 ACT ANU\r\n"
            "5000  SA ADELAIDE\r\n"
            "6000  WA PERTH\r\n"
            "3000 VIC MELBOURNE\r\n"
            "7000 TAS HOBART\r\n");
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"", ExportSendingText, ExportDoneText}));
}

TEST_F(Export, TheRealDataComesOutAsTheListItWasBuiltFrom) {
  const char* source = std::getenv("NORV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream csv(fs::path(source) / "data" / "places.csv");
  std::string line, expected;
  std::getline(csv, line);  // header
  while (std::getline(csv, line)) {
    // postcode,state,name: the name may hold commas of its own.
    size_t first = line.find(','), second = line.find(',', first + 1);
    std::string state = line.substr(first + 1, second - first - 1);
    std::string name = line.substr(second + 1);
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    expected +=
        line.substr(0, 4) + " " + std::string(3 - state.size(), ' ') + state + " " + name + "\r\n";
  }
  ASSERT_GT(expected.size(), 100000u);

  ScreenConsole screen;
  EXPECT_EQ(RunExport(screen, CompiledPlaceData()), 0);
  EXPECT_EQ(Contents("data.txt"), expected);
}

TEST_F(Export, ReplacesALongerOldFileInFull) {
  {
    std::ofstream old("data.txt", std::ios::binary);
    old << std::string(1 << 20, 'x');
  }
  PlaceFixture fixture(Places());
  ScreenConsole screen;
  EXPECT_EQ(RunExport(screen, fixture.data()), 0);
  std::string contents = Contents("data.txt");
  EXPECT_EQ(contents.find('x'), std::string::npos);
  EXPECT_EQ(contents.substr(contents.size() - 19), "\r\n7000 TAS HOBART\r\n");
}

TEST_F(Export, AFileThatCannotBeCreatedIsReportedAndNothingIsScanned) {
  // A folder in the way fails the open even for root, which ignores file permissions.
  fs::create_directory("data.txt");
  fs::create_directory("data.txt/kept");
  PlaceFixture fixture(Places());
  ScreenConsole screen;
  EXPECT_EQ(RunExport(screen, fixture.data()), RunFailedStatus);
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"", ExportCannotCreateText}));
  EXPECT_EQ(screen.Failures(), (std::vector<std::string>{ExportCannotCreateText}));
  EXPECT_TRUE(fs::exists("data.txt/kept"));
  EXPECT_EQ(screen.Polls(), 0) << "no block was entered, so no progress line";
}

// The new file of an export killed outright stays until the next export in that folder, which
// removes it once no process has its id; it keeps any other file, and a live export's.
TEST_F(Export, AnExportRemovesWhatAKilledOneLeftAndNothingElse) {
  // The largest id a process can have: no process has it.
  const std::string left = "data.txt.norv-2147483647-Ab3dE9";
  const std::string live = "data.txt.norv-" + std::to_string(getpid()) + "-Ab3dE9";
  const std::vector<std::string> others = {live, "data.txt.norv-2147483647-Ab3dE9~",
                                           "other.txt.norv-2147483647-Ab3dE9", "data.txt.tmp"};
  std::ofstream(left) << "left";
  for (const std::string& name : others) std::ofstream(name) << "kept";
  PlaceFixture fixture(Places());
  ScreenConsole screen;
  EXPECT_EQ(RunExport(screen, fixture.data()), 0);
  EXPECT_FALSE(fs::exists(left));
  for (const std::string& name : others) EXPECT_EQ(Contents(name), "kept") << name;
}

// Windows has neither a file-size limit nor root's way past file permissions; these two stay
// POSIX's.
#ifndef _WIN32
TEST_F(Export, AReadOnlyFileIsLeftAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  {
    std::ofstream old("data.txt");
    old << "old\n";
  }
  fs::permissions("data.txt", fs::perms::owner_read);
  PlaceFixture fixture(Places());
  ScreenConsole screen;
  EXPECT_EQ(RunExport(screen, fixture.data()), RunFailedStatus);
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"", ExportCannotCreateText}));
  EXPECT_EQ(Contents("data.txt"), "old\n");
}

// A file system that is full after `bytes`, for this process, while it lives: RLIMIT_FSIZE
// with SIGXFSZ ignored, as norv's main ignores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    sigaction(SIGXFSZ, nullptr, &signalBefore_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    sigaction(SIGXFSZ, &signalBefore_, nullptr);
  }

 private:
  rlimit before_;
  struct sigaction signalBefore_;
};

TEST_F(Export, AFullDiskIsReportedAndDoneIsNotShown) {
  // The fixture fits the buffer, so the failure comes when the rest is written out at the
  // end; the real data fills the buffer many times, so it comes in the middle of the scan.
  PlaceFixture fixture(Places());
  for (const PlaceData* places : {&fixture.data(), &CompiledPlaceData()}) {
    std::ofstream("data.txt", std::ios::binary) << "old\r\n";
    ScreenConsole screen;
    int status;
    {
      FileSizeLimit full(places == &fixture.data() ? 20 : 100000);
      status = RunExport(screen, *places);
    }
    EXPECT_EQ(status, RunFailedStatus);
    EXPECT_EQ(screen.Lines(),
              (std::vector<std::string>{"", ExportSendingText, ExportWriteFailedText}));
    EXPECT_EQ(Contents("data.txt"), "old\r\n");
  }
}
#endif

}  // namespace
}  // namespace norv
