// The export's failures through the calls it writes and closes the file with: whatever fails,
// "Error writing file" and false, and the data.txt that was there before is kept whole.
#include "report/export_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screen_console.h"

namespace norv {
namespace {

namespace fs = std::filesystem;

// What the scripted calls do: the write that fails (counted from 1; 0: none) and whether the
// close fails, after closing the descriptor as close(2) always does.
struct Script {
  int failingWrite = 0;
  int writes = 0;
  bool closeFails = false;
  int closes = 0;
};
Script script;

ssize_t ScriptedWrite(int fd, const void* data, size_t size) {
  if (++script.writes == script.failingWrite) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

int ScriptedClose(int fd) {
  ++script.closes;
  const int closed = ::close(fd);
  if (!script.closeFails) return closed;
  errno = EIO;
  return -1;
}

PlaceRecord Place(uint16_t postcode, uint8_t state, const char* name) {
  PlaceRecord record;
  record.postcode = postcode;
  record.state = state;
  record.name.length = static_cast<uint8_t>(std::strlen(name));
  std::memcpy(record.name.chars, name, record.name.length);
  return record;
}

class ExportFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // A new folder of a name not taken yet (mkdtemp is POSIX's).
    for (int n = 0; folder_.empty(); ++n) {
      fs::path candidate =
          fs::temp_directory_path() /
          ("norv-export-file-" + std::to_string(getpid()) + "-" + std::to_string(n));
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    fs::current_path(folder_);
    std::ofstream("data.txt", std::ios::binary) << "the user's old file\r\n";
    script = Script{};
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  // Exports `places` copies of one place, each line 16 bytes; returns whether it succeeded.
  bool Export(ScreenConsole& screen, int places) {
    ExportFile file(screen, ScriptedWrite, ScriptedClose);
    if (!file.StartExport()) return false;
    const PlaceRecord place = Place(800, 6, "DARWIN");
    for (int i = 0; i < places; ++i) {
      if (!file.ExportPlace(place)) return false;
    }
    return file.EndExport();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  static std::string Contents() {
    std::ifstream in("data.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path previous_, folder_;
};

TEST_F(ExportFailure, AFailedWriteOrCloseKeepsTheOldFile) {
  struct Case {
    const char* name;
    int places;
    int failingWrite;
    bool closeFails;
  };
  // 10,000 lines fill the buffer a few times, so a write fails in the middle of the scan; 3
  // lines go out at the end only, and the close comes after they are written.
  const Case cases[] = {
      {"a write in the middle of the scan", 10000, 2, false},
      {"the last write, at the end", 3, 1, false},
      {"the close, after every line was written", 3, 0, true},
      {"the close, after many buffers", 10000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = Script{};
    script.failingWrite = c.failingWrite;
    script.closeFails = c.closeFails;
    ScreenConsole screen;
    EXPECT_FALSE(Export(screen, c.places));
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{ExportSendingText, ExportWriteFailedText}));
    EXPECT_EQ(screen.Failures(), (std::vector<std::string>{ExportWriteFailedText}));
    EXPECT_EQ(Contents(), "the user's old file\r\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"data.txt"})) << "the new file is removed";
    EXPECT_EQ(script.closes, 1);
  }
}

TEST_F(ExportFailure, WithoutFailuresTheNewFileTakesThePlaceOfTheOld) {
  ScreenConsole screen;
  EXPECT_TRUE(Export(screen, 10000));
  EXPECT_EQ(screen.Lines(), (std::vector<std::string>{ExportSendingText, ExportDoneText}));
  const std::string contents = Contents();
  EXPECT_EQ(contents.size(), 10000u * 17);
  EXPECT_EQ(contents.substr(0, 17), "0800  NT DARWIN\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"data.txt"}));
  EXPECT_EQ(script.closes, 1);
}

}  // namespace
}  // namespace norv
