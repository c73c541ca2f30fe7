// `norv --csv` as a script runs it: a file of queries on standard input, the CSV through a
// pipe, the ways its output can be lost, and a person typing the lines at a terminal. (That
// every row is the single query's answer: tests/csv_differential_test.py.)
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "driver/usage.h"
#include "report/csv_rows.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

namespace fs = std::filesystem;

// A file of queries in a folder of its own, removed with it.
class QueryFile {
 public:
  explicit QueryFile(const std::string& text) {
    std::string pattern = (fs::temp_directory_path() / "norv-csv-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    std::ofstream(path(), std::ios::binary) << text;
  }
  ~QueryFile() { fs::remove_all(folder_); }
  std::string path() const { return (folder_ / "queries.txt").string(); }

 private:
  fs::path folder_;
};

PipedResult RunCsv(const std::string& input, PipedSetup setup = {}) {
  QueryFile file(input);
  setup.inputFile = file.path();
  return RunPiped({NorvBinary(), "--csv"}, setup);
}

std::string Header() {
  return std::string(CsvHeader) + "\n";
}

std::string ManyLines() {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "e\n";
  return lines;
}

TEST(CsvList, AnEmptyInputGivesTheHeaderOnly) {
  const PipedResult result = RunCsv("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, Header());
  EXPECT_EQ(result.err, "");
}

TEST(CsvList, ASearchThatFindsNothingIsOneRowWithEmptyPlaceColumns) {
  const PipedResult result = RunCsv("\nzzqxj\n");
  EXPECT_EQ(result.out, Header() + "2,ZZQXJ,,,," + std::string(NotFoundReading) + "\n");
}

// The example of the help: its rows are among those that its three lines give.
TEST(CsvList, TheHelpsExampleIsWhatTheProgramGives) {
  const std::string lines[] = {"richmond tas", "parramata", "3031"};
  std::string input;
  for (const std::string& line : lines) {
    EXPECT_NE(CsvHelpLines[1].find(line), std::string_view::npos) << line;
    input += line + "\n";
  }
  const PipedResult result = RunCsv(input);
  for (size_t row = 2; row < CsvHelpLines.size(); ++row) {
    const std::string text = "\n" + std::string(CsvHelpLines[row].substr(2)) + "\n";
    EXPECT_NE(("\n" + result.out).find(text), std::string::npos) << text;
  }
}

TEST(CsvList, AClosedPipeEndsQuietlyAsForOneQuery) {
  PipedSetup readerGone;
  readerGone.readOutputUpTo = 1000;
  const PipedResult result = RunCsv(ManyLines(), readerGone);
  EXPECT_EQ(result.status, 128 + SIGPIPE);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.size(), 1000u);
}

TEST(CsvList, OutputThatCannotBeWrittenEndsWithTheWriteErrorAndStatus1) {
  PipedSetup full;
  full.outputFile = "/dev/full";
  const PipedResult single = RunPiped({NorvBinary(), "e"}, full);
  for (const std::string& input : {std::string(), std::string("maleny\n"), ManyLines()}) {
    const PipedResult result = RunCsv(input, full);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, single.err);
    EXPECT_NE(result.err, "");
  }
}

TEST(CsvList, InputThatCannotBeReadEndsWithAMessageAndStatus1) {
  PipedSetup folder;
  folder.inputFile = fs::temp_directory_path().string();  // read(2) of a folder fails
  const PipedResult result = RunPiped({NorvBinary(), "--csv"}, folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Header());
  EXPECT_NE(result.err, "");
}

// What arrives on `fd` within `seconds`, up to and with the first `\n` after `marker`.
std::string ReadUntilLineWith(int fd, const std::string& marker, int seconds = 20) {
  std::string got;
  while (true) {
    const size_t at = got.find(marker);
    if (at != std::string::npos && got.find('\n', at) != std::string::npos) return got;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, seconds * 1000) <= 0) return got;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return got;
    got.append(chunk, size_t(n));
  }
}

// Standard input a terminal, standard output a pipe: each line typed is answered before the
// next is typed, and Ctrl-D ends the list.
TEST(CsvList, LinesTypedAtATerminalAreAnsweredAsEachIsEntered) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();
    dup2(slave, 0);
    dup2(out[1], 1);
    close(master);
    close(out[0]);
    ExecNorv({"--csv"});
  }
  close(slave);
  close(out[1]);
  EXPECT_EQ(write(master, "maleny\n", 7), 7);
  EXPECT_NE(ReadUntilLineWith(out[0], "1,MALENY,MALENY,QLD,4552,"), "");
  EXPECT_EQ(write(master, "4552\n", 5), 5);
  const std::string second = ReadUntilLineWith(out[0], "2,4552,");
  EXPECT_NE(second.find("2,4552,"), std::string::npos) << second;
  EXPECT_EQ(write(master, "\x04", 1), 1);  // Ctrl-D at the start of a line: the end
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(master);
  close(out[0]);
}

}  // namespace
}  // namespace norv::testing
