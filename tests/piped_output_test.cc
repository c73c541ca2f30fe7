// The real norv binary with its output piped: plain lines, byte for byte, no escape sequences.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_version.h"
#include "driver/usage.h"
#include "placestore/code_text.h"
#include "placestore/compiled_places.h"
#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"
#include "placestore/state_names.h"
#include "report/export_file.h"
#include "tests/paging_prompt.h"
#include "tests/support/expected_lines.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

namespace fs = std::filesystem;

std::string Dots(size_t n) {
  return std::string(n, '.');
}

struct PipedCase {
  std::vector<std::string> args;
  std::string out;
};

// The usage's lines and the help's, each ended by a line feed.
std::string Lines(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\n";
  return text;
}
const std::string UsageLines = Lines(UsageText);

// The data line of `norv --version`: the place data compiled in (which the place store's
// tests hold against the data folder), its count in groups of three digits.
std::string DataLine() {
  std::string count = std::to_string(CompiledPlaceCount);
  for (size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  return "places: " + std::string(PlaceDataSource) + ", " + count + " localities\n";
}

TEST(PipedOutput, IsThePlainTextOfTheScreenLines) {
  const PipedCase cases[] = {
      {{}, UsageLines},
      {{"--help"}, UsageLines + Lines(CsvHelpLines) + Lines(HelpLines)},
      {{"--version"}, "norv " + std::string(ProgramVersion) + "\n" + DataLine()},
      {{"--help", "me"}, "\n--HELP ME not found\n"},
      {{"x", "--version"}, "\nX --VERSION not found\n"},
      {{"--HELP"}, "\n--HELP not found\n"},
      {{"maleny"}, "\nMALENY" + Dots(26) + " QLD  4552\nNORTH MALENY" + Dots(20) + " QLD  4552\n"},
      {{"north", "Maleny"}, "\nNORTH MALENY" + Dots(20) + " QLD  4552\n"},
      {{"0800"}, "\n0800: DARWIN" + Dots(26) + "  NT\n0800: DARWIN CITY" + Dots(21) + "  NT\n"},
      {{"xyzzy"}, "\nXYZZY not found\n"},
      {{"-5"}, "\n-5 not found\n"},
  };
  for (const PipedCase& c : cases) {
    std::vector<std::string> argv = {NorvBinary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    PipedResult result = RunPiped(argv);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(PipedOutput, AFullPostcodeListsAllItsPlacesInOneGoWithNoEscapeByte) {
  PipedResult result = RunPiped({NorvBinary(), "4552"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "");
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.substr(0, 6), "4552: ");
    EXPECT_EQ(line.size(), 42u);
    ++count;
  }
  EXPECT_EQ(count, 16);
}

// A postcode search of many lines through a pipe, each formed in the output buffer itself, and
// so across the buffer's every refill: every place whose postcode holds the digit, in stored
// order, each line whole.
TEST(PipedOutput, EveryLineOfALongPostcodeListComesOutWhole) {
  std::string expected = "\n";
  SilentListener listener;
  PlaceCursor cursor(listener, CompiledPlaceData());
  PlaceRecord place;
  ForEachPlace(cursor, place, [&](const PlaceRecord& record) {
    const std::string code(CodeText(record.postcode).view());
    const std::string_view state = StateName(record.state);
    if (code.find('4') != std::string::npos)
      expected += C(code, std::string(record.name.view()),
                    std::string(state.substr(state.front() == ' ' ? 1 : 0))) +
                  "\n";
    return true;
  });
  ASSERT_GT(expected.size(), 4u * (1u << 16));  // several buffers' worth
  PipedResult result = RunPiped({NorvBinary(), "4"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out == expected);  // not printed: some 300 KB
  EXPECT_EQ(result.out.size(), expected.size());
}

TEST(PipedOutput, ManyScreensOfResultsComeOutWithoutAPrompt) {
  PipedResult result = RunPiped({NorvBinary(), "a"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.find(PromptFirstWord), std::string::npos);
  EXPECT_EQ(result.out.find(ProgressStart), std::string::npos);
  EXPECT_GT(std::count(result.out.begin(), result.out.end(), '\n'), 10000);
}

TEST(PipedOutput, TextThatWouldControlATerminalIsNeverWrittenAsItIs) {
  // Words end at codes up to 32, so no escape byte reaches the query. DEL and a C1 control
  // can, and are written as "?"; other UTF-8 text is passed on as it is, upper-cased.
  PipedResult result = RunPiped({NorvBinary(), "x\x1b[2Jy", "\x7f\xc2\x9b\xc3\xa9\xe2\x82\xac"});
  EXPECT_EQ(result.out, "\nX [2JY ??\xc3\x89\xe2\x82\xac not found\n");
}

// Piped, no byte 0x80 to 0x9F leaves norv but inside a printable character's UTF-8: a raw C1
// control, a C1 in UTF-8 and a byte of no character are each a "?".
TEST(PipedOutput, NoC1ByteOutsideAPrintableCharacter) {
  PipedResult result = RunPiped({NorvBinary(),
                                 "\x9b"
                                 "2J",
                                 "\xc2", "\x9b", "\xe2\x82", "\xc3\x89"});
  EXPECT_EQ(result.out, "\n?2J ? ? ?? \xc3\x89 not found\n");
}

// The query's cut at 255 bytes falls between characters: the not-found line ends with whole
// ones.
TEST(PipedOutput, ALongQueryIsCutBetweenCharacters) {
  std::string word, cut;
  for (int i = 0; i < 200; ++i) word += "\xc3\xa9";
  for (int i = 0; i < 127; ++i) cut += "\xc3\x89";  // é as É
  PipedResult result = RunPiped({NorvBinary(), word});
  EXPECT_EQ(result.out, "\n" + cut + " not found\n");
}

std::string WriteErrorLine(int error) {
  return std::string("norv: write error: ") + std::strerror(error) + "\n";
}

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  return all.str();
}

// Output that cannot be written ends the run at the failure with one line on standard error
// and status 1; what did arrive is the listing's exact beginning, and nothing follows it.
struct LostOutputCase {
  const char* name;
  std::string query;
  PipedSetup setup;
  int error;
  size_t arrived;  // bytes of the listing that reach the reader or the file
};

TEST(PipedOutputLost, EndsWithAWriteErrorAndStatus1) {
  const std::string folder = (fs::temp_directory_path() / "norv-lost-XXXXXX").string();
  std::string made = folder;
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const std::string limitedFile = made + "/out.txt";

  PipedSetup full;
  full.outputFile = "/dev/full";
  PipedSetup smallFileSystem;
  smallFileSystem.outputFile = limitedFile;
  smallFileSystem.fileSizeLimit = 100000;  // mid-listing, and not at a buffer's edge
  PipedSetup closed;
  closed.outputClosed = true;
  PipedSetup readerGone;
  readerGone.ignoreSigpipe = true;
  readerGone.readOutputUpTo = 1000;
  const LostOutputCase cases[] = {
      {"full device, a few lines", "maleny", full, ENOSPC, 0},
      {"full device, a long listing", "a", full, ENOSPC, 0},
      {"small file system", "a", smallFileSystem, EFBIG, 100000},
      {"closed standard output", "maleny", closed, EBADF, 0},
      {"closed pipe, SIGPIPE ignored", "a", readerGone, EPIPE, 1000},
  };
  const std::string listing = RunPiped({NorvBinary(), "a"}).out;
  ASSERT_GT(listing.size(), 200000u);
  for (const LostOutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    PipedResult result = RunPiped({NorvBinary(), c.query}, c.setup);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, WriteErrorLine(c.error));
    const std::string arrived =
        c.setup.outputFile == limitedFile ? FileText(limitedFile) : result.out;
    EXPECT_EQ(arrived, listing.substr(0, c.arrived));
  }
  fs::remove_all(made);
}

TEST(PipedOutputLost, AClosedPipeWithSigpipeAtItsDefaultEndsQuietly) {
  PipedSetup readerGone;
  readerGone.readOutputUpTo = 1000;
  PipedResult result = RunPiped({NorvBinary(), "a"}, readerGone);
  EXPECT_EQ(result.status, 128 + SIGPIPE);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.size(), 1000u);
}

class PipedExport : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "norv-piped-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(PipedExport, WritesDataTxtInTheCurrentFolder) {
  PipedResult result = RunPiped({NorvBinary(), "*"}, folder_.string());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string("\n") + ExportSendingText + "\n" + ExportDoneText + "\n");
  std::ifstream data(folder_ / "data.txt", std::ios::binary);
  std::stringstream all;
  all << data.rdbuf();
  std::string text = all.str();
  EXPECT_NE(text.find("\r\n4552 QLD MALENY\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n0800  NT DARWIN\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(PipedExport, FailuresGoToStandardErrorWithStatus1) {
  fs::create_directory(folder_ / "data.txt");
  PipedResult cannot = RunPiped({NorvBinary(), "*"}, folder_.string());
  EXPECT_EQ(cannot.status, 1);
  EXPECT_EQ(cannot.out, "\n");
  EXPECT_EQ(cannot.err, std::string(ExportCannotCreateText) + "\n");

  fs::remove(folder_ / "data.txt");
  PipedSetup smallFileSystem;
  smallFileSystem.workingDirectory = folder_.string();
  smallFileSystem.fileSizeLimit = 1000;
  PipedResult full = RunPiped({NorvBinary(), "*"}, smallFileSystem);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, std::string("\n") + ExportSendingText + "\n");
  EXPECT_EQ(full.err, std::string(ExportWriteFailedText) + "\n");
}

// A file system that is full after 100,000 bytes, with the user's data.txt already there: the
// export fails part way and that data.txt is kept as it was, with nothing left beside it.
TEST_F(PipedExport, AFailedExportKeepsThePreviousDataTxt) {
  const std::string previous = "the user's previous export\r\n";
  std::ofstream(folder_ / "data.txt", std::ios::binary) << previous;
  PipedSetup smallFileSystem;
  smallFileSystem.workingDirectory = folder_.string();
  smallFileSystem.fileSizeLimit = 100000;
  PipedResult result = RunPiped({NorvBinary(), "*"}, smallFileSystem);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, std::string("\n") + ExportSendingText + "\n");
  EXPECT_EQ(result.err, std::string(ExportWriteFailedText) + "\n");
  EXPECT_EQ(FileText(folder_ / "data.txt"), previous);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"data.txt"});

  // Without the limit the new export takes its place, with its mode.
  fs::permissions(folder_ / "data.txt", fs::perms(0604));
  smallFileSystem.fileSizeLimit = RLIM_INFINITY;
  ASSERT_EQ(RunPiped({NorvBinary(), "*"}, smallFileSystem).status, 0);
  EXPECT_GT(FileText(folder_ / "data.txt").size(), 100000u) << "more than the limit let through";
  EXPECT_EQ(fs::status(folder_ / "data.txt").permissions(), fs::perms(0604));
}

// The closed standard output keeps its number: the file opened next does not receive the
// console's text in its place. The announcement, handed on before the first line of data,
// fails at once, and the export stops there with the old data.txt as it was.
TEST_F(PipedExport, WithStandardOutputClosedTheExportStopsAndKeepsTheOldFile) {
  const std::string previous = "the user's previous export\r\n";
  std::ofstream(folder_ / "data.txt", std::ios::binary) << previous;
  PipedSetup closed;
  closed.workingDirectory = folder_.string();
  closed.outputClosed = true;
  PipedResult result = RunPiped({NorvBinary(), "*"}, closed);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, WriteErrorLine(EBADF));
  EXPECT_EQ(FileText(folder_ / "data.txt"), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace norv::testing
