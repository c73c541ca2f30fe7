/*
 * Checks PlainConsole from outside, by the bytes that reach its two descriptors and by the cursor
 * it reports. Output cases draw on a console over temporary files and compare the contents after a
 * Flush. Cases that raise a signal or write to a closed pipe run in a forked child, and the parent
 * judges its wait status and what came through two pipes. Lost output is brought about with
 * /dev/full and with a pipe that has no reader.
 */
#include "console/plain/plain_console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "io/file_replacement.h"
#include "io/write_all.h"

namespace norv {
namespace {

// A temporary file standing in for the pipe or file that standard output is.
class TempFile {
 public:
  // A file from tmpfile goes away when it is closed, so the fclose in the destructor is all the
  // cleaning up there is.
  TempFile() : file_(tmpfile()) {}
  ~TempFile() { fclose(file_); }
  int fd() const { return fileno(file_); }
  std::string Contents() const {
    std::string contents;
    char chunk[4096];
    ssize_t got;
    off_t offset = 0;
    // pread keeps its own offset and leaves the descriptor's position alone, so a test can look at
    // the contents halfway and the console's next write still lands at the end.
    while ((got = pread(fd(), chunk, sizeof chunk, offset)) > 0) {
      contents.append(chunk, static_cast<size_t>(got));
      offset += got;
    }
    return contents;
  }

 private:
  FILE* file_;
};

// A line formed in the console's room, as a result line is.
void RoomLine(PlainConsole& console, const std::string& line) {
  // One byte more than the text, for the line end that follows it.
  char* room = console.LineRoom(line.size() + 1);
  // A failed ASSERT returns from this helper only; the test that called it goes on.
  ASSERT_NE(room, nullptr);
  std::memcpy(room, line.data(), line.size());
  console.EndLineInRoom(line.size());
}

// After draw and a Flush, bytes is the whole of the output, and the error output has to be empty.
struct OutputCase {
  const char* name;
  std::function<void(PlainConsole&)> draw;
  std::string bytes;
};

// gtest finds this through the argument's namespace and prints a failing case by its name instead
// of as the raw bytes of the struct.
void PrintTo(const OutputCase& c, std::ostream* out) {
  *out << c.name;
}

class PlainOutputTest : public testing::TestWithParam<OutputCase> {};

TEST_P(PlainOutputTest, WritesExactBytes) {
  TempFile out;
  TempFile err;
  {
    PlainConsole console(out.fd(), err.fd());
    GetParam().draw(console);
    // The destructor does not write what waits in the buffer, so without this call the short cases
    // would leave the file empty.
    console.Flush();
  }
  EXPECT_EQ(out.Contents(), GetParam().bytes);
  EXPECT_EQ(err.Contents(), "");
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores.
const OutputCase outputCases[] = {
    {"LinesEndInNewline",
     [](PlainConsole& c) {
       c.WriteText("MALENY");
       c.WriteText("  QLD");
       c.NewLine();
       c.WriteText("4552");
       c.NewLine();
     },
     "MALENY  QLD\n4552\n"},
    {"LineFeedInTextEndsLine", [](PlainConsole& c) { c.WriteText("a\nb"); }, "a\nb"},
    {"BellBackspaceCarriageReturnDropped", [](PlainConsole& c) { c.WriteText("a\a\b\r\r\nb"); },
     "a\nb"},
    {"MovesAndClearsWriteNothing",
     [](PlainConsole& c) {
       c.WriteText("ab");
       c.MoveCursor(1, 1);
       c.ClearToLineEnd();
       c.WriteText("c");
     },
     "abc"},
    {"AttributesWriteNothing",
     [](PlainConsole& c) {
       c.SetTextAttribute(0x0F);
       c.WriteText("MALE");
       c.SetTextAttribute(0x07);
       c.WriteText("NY");
       c.SetRetraceWait(true);
       c.WriteText(".");
     },
     "MALENY."},
    {"ControlCodesAndDelBecomeQuestionMarks",
     [](PlainConsole& c) {
       // ESC, 01, tab and DEL give one "?" each; the "[2J" after ESC is printable and stays,
       // harmless without it.
       c.WriteText(
           "\x1b[2J\x01\t\x7f"
           "x");
     },
     "?[2J???x"},
    {"Utf8C1ControlBecomesQuestionMark",
     [](PlainConsole& c) {
       // C2 9B decodes to 9B, a C1 control, so the two bytes give a single "?". The literal is in
       // two pieces because a hex escape takes in every hex digit after it, and the 2 is one.
       c.WriteText(
           "\xc2\x9b"
           "2J");
     },
     "?2J"},
    // Each text is read on its own: a C1 control split over two is two stray bytes.
    {"Utf8C1ControlSplitOverTwoWrites",
     [](PlainConsole& c) {
       c.WriteText("a\xc2");
       c.WriteText(
           "\x85"
           "b");
     },
     "a??b"},
    {"Utf8TextKept",
     [](PlainConsole& c) { c.WriteText("\xc2\xa9 \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"); },
     "\xc2\xa9 \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
    // Raw C1 bytes and bytes of no character: none reaches the output, and the bytes around a
    // control that is dropped never join into a C1 control.
    {"StrayBytesBecomeQuestionMarks",
     [](PlainConsole& c) {
       // In order: a raw C1 byte, a C3 and an E2 82 without the rest of their characters, two lone
       // continuation bytes, an overlong form, a surrogate, a code above 10FFFF, and FF. Each byte
       // gives its own "?", so F4 90 80 80 gives four.
       c.WriteText(
           "\x9b"
           "2J \xc3 \xe2\x82 \x80\xbf \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xff");
     },
     "?2J ? ?? ?? ?? ??? ???? ?"},
    {"NoC1JoinedAcrossADroppedControl",
     [](PlainConsole& c) { c.WriteText("\xc2\a\x9b|\xc2\b\x85|\xc2\r\x9b"); }, "??|??|??"},
    {"LongRunsAroundEveryKindOfByte",
     [](PlainConsole& c) {
       // The long runs are copied whole by Put, and the bytes between them go through PutOther, so
       // this text passes from one to the other and back several times.
       c.WriteText(
           "NORTH MALENY\x01SOUTH MALENY.....\x7f"
           "QLD 4552 \xc2\x9b\xc3\xa9 AND MORE TEXT\r\nNEXT LINE OF IT");
     },
     "NORTH MALENY?SOUTH MALENY.....?QLD 4552 ?\xc3\xa9 AND MORE TEXT\nNEXT LINE OF IT"},
    {"LoneC2BeforeLineEndIsAQuestionMark",
     [](PlainConsole& c) {
       // The lead byte becomes "?" in this call and is not kept for the next, so the line end
       // cannot be taken for its continuation.
       c.WriteText("\xc2");
       c.NewLine();
     },
     "?\n"},
    {"LinesInTheRoomAmongText",
     [](PlainConsole& c) {
       // Room lines and WriteText share one buffer, so each has to begin where the other stopped.
       // An empty room line still gives its line end.
       RoomLine(c, "MALENY");
       c.WriteText("NORTH ");
       c.WriteText("MALENY");
       c.NewLine();
       RoomLine(c, "");
       RoomLine(c, "WITTA");
     },
     "MALENY\nNORTH MALENY\n\nWITTA\n"},
    {"RoomLinesPastTheBufferDrainItFirst",
     [](PlainConsole& c) {
       // These lines come to 133890 bytes, over twice the buffer's 65536, so the room runs out and
       // is drained at least twice, each time between whole lines.
       for (int i = 0; i < 3000; ++i) RoomLine(c, std::to_string(i) + std::string(40, '.'));
     },
     [] {
       std::string lines;
       for (int i = 0; i < 3000; ++i) lines += std::to_string(i) + std::string(40, '.') + "\n";
       return lines;
     }()},
};

// Lines in the room move the cursor as NewLine does: column 1, one row down to the bottom row.
TEST(PlainRoom, LinesInTheRoomCountForTheCursor) {
  TempFile out, err;
  PlainConsole console(out.fd(), err.fd());
  console.WriteText("abc");
  EXPECT_EQ(console.CursorColumn(), 4);
  console.NewLine();
  RoomLine(console, "one");
  RoomLine(console, "two");
  // The row is 2 after NewLine, and the two room lines make it 4. The getters add the lines in the
  // room themselves, without settling them.
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 4);
  // WriteText settles first: the two lines go into the row and the column starts again at 1, which
  // gives 3 after "xy".
  console.WriteText("xy");
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 4);
  for (int i = 0; i < 40; ++i) RoomLine(console, "line");
  // 40 more lines would make row 44, but the count stops at 25. CursorRow counts from 1 and
  // WindowBottomRow from 0, hence the + 1.
  EXPECT_EQ(console.CursorRow(), console.WindowBottomRow() + 1);
  console.Flush();
  // The first of the 40 lines continues the one that "xy" began, since nothing ended it; 19 bytes
  // reach to the end of that line.
  EXPECT_EQ(out.Contents().substr(0, 19), "abc\none\ntwo\nxyline\n");
}

INSTANTIATE_TEST_SUITE_P(Plain, PlainOutputTest, testing::ValuesIn(outputCases),
                         [](const testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

// The length of the well-formed UTF-8 character of a printable character (not a C1 control)
// that starts at bytes[i], or 0.
size_t PrintableUtf8Length(const std::string& bytes, size_t i) {
  // Decodes on its own, without DecodeUtf8, so that a mistake there cannot hide itself in this
  // check.
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  // C0, C1 and F5 to FF begin no well-formed character, and 80 to BF only continue one, so they
  // all give 0.
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || i + length > bytes.size()) return 0;
  // Keeps the code's bits of the lead byte. For C3 A9 that is C3 & 1F = 3, and the loop makes it 3
  // << 6 | 29 = E9 (hex).
  uint32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (at(i + k) & 0x3F);
  }
  // The smallest code allowed for each length; anything less is an overlong form. For two bytes it
  // is A0, not 80, which also shuts out the C1 controls: C2 9B gives 9B and so 0.
  const uint32_t smallest[] = {0, 0, 0xA0, 0x800, 0x10000};
  if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// The first byte of bytes that could act on a terminal: a control but the line end, DEL, or a
// byte 0x80 to 0xFF outside a printable character's UTF-8 (a raw C1 control among them);
// npos when there is none.
size_t FirstTerminalControl(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
      ++i;
      continue;
    }
    // A byte below 0x80 that gets this far is a control or DEL, so its place is returned.
    const size_t length = byte >= 0x80 ? PrintableUtf8Length(bytes, i) : 0;
    if (length == 0) return i;
    i += length;
  }
  return std::string::npos;
}

TEST(PlainConsoleOutput, NoTerminalControlEverReachesTheOutput) {
  // Every byte value, alone, after a C2, and in one long text; every C2 and E2 80 sequence.
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  TempFile out;
  {
    // Both descriptors are one file, so that the message from WriteFailure is checked along with
    // the results.
    PlainConsole console(out.fd(), out.fd());
    for (int byte = 0; byte < 256; ++byte) {
      console.WriteText(std::string(1, static_cast<char>(byte)));
      // A text of its own: if the console kept this C2 for the next one, a byte 80 to 9F there
      // would complete a C1 control.
      console.WriteText("\xc2");
      console.WriteText(std::string(1, static_cast<char>(byte)));
    }
    for (int byte = 0; byte < 256; ++byte) {
      // In one text, C2 makes a C1 control with 80 to 9F, a printable character with A0 to BF, and
      // is a stray byte before the others. The 9B after the dropped bell must not join what stands
      // before it.
      console.WriteText("\xc2" + std::string(1, static_cast<char>(byte)) + "\a\x9b");
      console.WriteText("\xe2\x80" + std::string(1, static_cast<char>(byte)));
    }
    console.WriteText(every);
    console.WriteFailure(every);
    console.Flush();
  }
  const std::string bytes = out.Contents();
  EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
  EXPECT_EQ(FirstTerminalControl(bytes), std::string::npos);
}

// Consoles alive at the same time (the program has one; the first takes a buffer in static
// storage) each keep their own output, however they interleave, and so does one made after.
TEST(PlainConsoleOutput, ConsolesAliveAtOnceKeepTheirOwnOutput) {
  TempFile first, second, third, err;
  {
    PlainConsole a(first.fd(), err.fd());
    // Made while a is alive, so it cannot have the static buffer and gets one on the heap. Each
    // console writes 147000 bytes, enough to fill its buffer twice while the other is in use.
    PlainConsole b(second.fd(), err.fd());
    for (int i = 0; i < 3000; ++i) {
      a.WriteText("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
      b.WriteText("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
      a.NewLine();
      b.NewLine();
    }
    a.Flush();
    b.Flush();
  }
  {
    // The destructor of the console that held the static buffer has released it, so this one takes
    // it over and must start empty, with nothing left from before.
    PlainConsole c(third.fd(), err.fd());
    c.WriteText("C");
    c.Flush();
  }
  std::string lineA(48, 'A'), lineB(48, 'b');
  std::string expectA, expectB;
  for (int i = 0; i < 3000; ++i) {
    expectA += lineA + "\n";
    expectB += lineB + "\n";
  }
  EXPECT_EQ(first.Contents(), expectA);
  EXPECT_EQ(second.Contents(), expectB);
  EXPECT_EQ(third.Contents(), "C");
}

TEST(PlainConsoleOutput, BufferedUntilFlushOrFull) {
  TempFile out;
  PlainConsole console(out.fd(), out.fd());
  console.WriteText("abc");
  console.NewLine();
  EXPECT_EQ(out.Contents(), "");
  console.Flush();
  EXPECT_EQ(out.Contents(), "abc\n");

  // More than the buffer holds goes out without a Flush, and nothing is lost at the seam.
  std::string lines;
  for (int i = 0; lines.size() < 200000; ++i) lines += std::to_string(i) + "\n";
  console.WriteText(lines);
  // The buffer drains each time it is full, three times here: 196608 bytes of the new lines are
  // out and the last few thousand wait. The 4 is the "abc" line from before.
  const size_t before = out.Contents().size();
  EXPECT_GT(before, 4u);
  EXPECT_LT(before, 4 + lines.size());
  console.Flush();
  EXPECT_EQ(out.Contents(), "abc\n" + lines);
}

TEST(PlainConsoleFailure, ResultsGoOutFirstAndMessageGoesToErrorOutput) {
  TempFile out;
  TempFile err;
  PlainConsole console(out.fd(), err.fd());
  console.WriteText("results");
  console.NewLine();
  console.WriteText("ab");
  // Writes twice without a Flush from the test: first the results to the output, then the message
  // to the error output.
  console.WriteFailure("Cannot create data.txt");
  EXPECT_EQ(out.Contents(), "results\nab");
  EXPECT_EQ(err.Contents(), "Cannot create data.txt\n");
  // The results' line goes on where it was.
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST(PlainConsoleFailure, InOrderWhenBothGoToOneFile) {
  TempFile both;
  PlainConsole console(both.fd(), both.fd());
  console.WriteText("results");
  console.NewLine();
  console.WriteFailure("Error writing file");
  // Goes to the output again, since WriteFailure points the buffer back at it once the message is
  // out.
  console.WriteText("Done!");
  console.NewLine();
  console.Flush();
  EXPECT_EQ(both.Contents(), "results\nError writing file\nDone!\n");
}

struct CursorCase {
  const char* name;
  std::function<void(PlainConsole&)> draw;
  uint8_t column;
  uint8_t row;
};

TEST(PlainConsoleCursor, ColumnOfCurrentLineRowAsA25RowWindow) {
  const CursorCase cases[] = {
      {"start", [](PlainConsole&) {}, 1, 1},
      {"text", [](PlainConsole& c) { c.WriteText("abc"); }, 4, 1},
      {"line end", [](PlainConsole& c) { c.WriteText("abc\n"); }, 1, 2},
      {"after line end",
       [](PlainConsole& c) {
         c.WriteText("abc");
         c.NewLine();
         c.WriteText("de");
       },
       3, 2},
      {"dropped codes do not move", [](PlainConsole& c) { c.WriteText("ab\b\r\a"); }, 3, 1},
      {"moves ignored",
       [](PlainConsole& c) {
         c.WriteText("ab");
         c.MoveCursor(1, 1);
       },
       3, 1},
      {"utf-8 character is one column", [](PlainConsole& c) { c.WriteText("\xc3\xa9\xc2\xa9"); }, 3,
       1},
      {"substitute is one column", [](PlainConsole& c) { c.WriteText("\xc2\x9b\x1b"); }, 3, 1},
      {"long line stops at 255", [](PlainConsole& c) { c.WriteText(std::string(300, 'x')); }, 255,
       1},
      {"runs and characters between them",
       [](PlainConsole& c) {
         // MALENY is 6 columns, the é 1, QLD 3, the two substitutes 1 each and the rest 15: 27 in
         // all, so the column is 28. The carriage return does not take it back to 1.
         c.WriteText(
             "MALENY\xc3\xa9QLD\x01\xc2\x9b"
             "4552 ABCDEFGHIJ\r");
       },
       28, 1},
      {"long line of pieces stops at 255",
       [](PlainConsole& c) {
         // 30 pieces of 9 would reach column 271, which a uint8_t would wrap round to 15; the
         // limit is applied before the cast.
         for (int i = 0; i < 30; ++i) c.WriteText("MALENY...");
       },
       255, 1},
      {"rows stop at the bottom",
       [](PlainConsole& c) {
         for (int i = 0; i < 30; ++i) c.NewLine();
       },
       1, 25},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile out;
    PlainConsole console(out.fd(), out.fd());
    c.draw(console);
    EXPECT_EQ(console.CursorColumn(), c.column);
    EXPECT_EQ(console.CursorRow(), c.row);
    EXPECT_EQ(console.WindowBottomRow(), 24);
    EXPECT_LE(console.CursorColumn(), console.WindowColumns());
  }
}

TEST(PlainConsoleKeys, NoOneIsLookingAndEveryReadIsEsc) {
  TempFile out;
  PlainConsole console(out.fd(), out.fd());
  EXPECT_FALSE(console.IsInteractive());
  EXPECT_FALSE(console.KeyAvailable());
  EXPECT_EQ(console.ReadKeyCode(), 27);
  // No input is used up, so every further read gives the same answer at once.
  EXPECT_EQ(console.ReadKeyCode(), 27);
}

// Runs body in a child process writing to a pipe; returns the wait status and what the child
// wrote to the pipe (out) and to its error pipe (err).
struct ChildResult {
  // As waitpid fills it in: to be read with WIFEXITED, WEXITSTATUS and the like, not compared
  // directly.
  int status;
  std::string out;
  std::string err;
};

// Reads until no process holds the pipe's write end, so the caller has to close its own copy
// first. Closes fd when done.
std::string Drain(int fd) {
  std::string text;
  char chunk[4096];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(got));
  close(fd);
  return text;
}

ChildResult RunChild(const std::function<void(int outFd, int errFd)>& body,
                     bool closeReaderFirst = false) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) ADD_FAILURE() << "pipe";
  // Closed before the fork, so that the child's very first write already finds no reader.
  if (closeReaderFirst) close(out[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    close(err[0]);
    if (!closeReaderFirst) close(out[0]);
    body(out[1], err[1]);
    // Ends the child here, before it can return into the parent's tests, and without running exit
    // handlers or flushing stdio buffers copied by the fork. Status 0 says that body ran to its
    // end.
    _exit(0);
  }
  // With these left open in the parent, Drain would wait for ever.
  close(out[1]);
  close(err[1]);
  // The pipes are read before waitpid, since a child that writes more than a pipe holds cannot end
  // until someone reads it.
  ChildResult result{0, closeReaderFirst ? "" : Drain(out[0]), Drain(err[0])};
  waitpid(pid, &result.status, 0);
  return result;
}

TEST(PlainConsoleSignals, InterruptEndsWith255AndWritesNothingMore) {
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(number);
    const ChildResult result = RunChild([number](int outFd, int errFd) {
      PlainConsole console(outFd, errFd);
      console.WriteText("kept");
      console.NewLine();
      console.Flush();
      console.WriteText("lost");
      console.NewLine();
      // The process should end inside this call. If it did not, the Flush below would bring "lost"
      // into the output and the status would be 0.
      raise(number);
      console.Flush();
    });
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 255);
    EXPECT_EQ(result.out, "kept\n");
    EXPECT_EQ(result.err, "");
  }
}

// An export under way when the signal comes: the file it was writing to take the place of
// data.txt is removed, and data.txt is as it was.
TEST(PlainConsoleSignals, AnInterruptedExportLeavesOnlyTheOldFile) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X in place, so it needs a string it can write to.
  std::string folder = (fs::temp_directory_path() / "norv-interrupted-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const fs::path data = fs::path(folder) / "data.txt";
  std::ofstream(data) << "old\n";
  for (int number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(number);
    const ChildResult result = RunChild([number, &folder](int outFd, int errFd) {
      PlainConsole console(outFd, errFd);
      // Only the child changes its folder; the test process stays where it was.
      if (chdir(folder.c_str()) != 0) _exit(1);
      FileReplacement file;
      if (file.Open("data.txt") != 0 || WriteAll(file.Descriptor(), "partial") != 0) _exit(2);
      // The replacement is open and partly written at this point, which is the state the removal
      // has to deal with.
      raise(number);
      // Statuses 1, 2 and 3 tell a folder that could not be entered, a file that could not be
      // written and a signal that did not end the process from the expected 255.
      _exit(3);
    });
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 255);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // A replacement left behind would be a second name in this list.
    EXPECT_EQ(names, std::vector<std::string>{"data.txt"});
    std::ifstream in(data);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "old");
  }
  fs::remove_all(folder);
}

TEST(PlainConsoleSignals, SignalIgnoredByStarterStaysIgnored) {
  const ChildResult result = RunChild([](int outFd, int errFd) {
    signal(SIGHUP, SIG_IGN);
    // Made after the signal is set to be ignored, because its InterruptExit member sets up the
    // handling on construction and has to find it that way.
    PlainConsole console(outFd, errFd);
    raise(SIGHUP);
    console.WriteText("still here");
    console.Flush();
  });
  ASSERT_TRUE(WIFEXITED(result.status));
  // This is RunChild's own _exit after body, so the signal did not end the process.
  EXPECT_EQ(WEXITSTATUS(result.status), 0);
  EXPECT_EQ(result.out, "still here");
}

TEST(PlainConsoleSignals, DestructorPutsBackTheHandlersItFound) {
  struct sigaction before = {};
  // With a null new action, sigaction only reports the one in force.
  sigaction(SIGINT, nullptr, &before);
  {
    TempFile out;
    PlainConsole console(out.fd(), out.fd());
    struct sigaction during = {};
    sigaction(SIGINT, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
  }
  struct sigaction after = {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(PlainConsoleClosedPipe, EndsSilentlyBySigpipe) {
  const ChildResult result = RunChild(
      [](int outFd, int errFd) {
        // Ignored signals are inherited, so a test runner started with SIGPIPE ignored would
        // otherwise turn this into the write error of the next test.
        signal(SIGPIPE, SIG_DFL);
        PlainConsole console(outFd, errFd);
        console.WriteText("MALENY  QLD  4552");
        console.NewLine();
        console.Flush();
      },
      true);
  ASSERT_TRUE(WIFSIGNALED(result.status));
  EXPECT_EQ(WTERMSIG(result.status), SIGPIPE);
  // The signal ends the process within write, so the code that reports a write error is not
  // reached.
  EXPECT_EQ(result.err, "");
}

TEST(PlainConsoleClosedPipe, WithSigpipeIgnoredIsAWriteError) {
  const ChildResult result = RunChild(
      [](int outFd, int errFd) {
        signal(SIGPIPE, SIG_IGN);
        PlainConsole console(outFd, errFd);
        try {
          console.WriteText("MALENY  QLD  4552");
          // The text only fills part of the buffer, so this is the first write; it fails with
          // EPIPE, and Drain writes the error line and throws.
          console.Flush();
        } catch (const OutputFailed&) {
          // Enough to drain several times. After the failure Drain empties the buffer and returns
          // before writing, so there is no second exception and no second error line.
          console.WriteText(std::string(200000, 'x'));
          console.Flush();
          // Reached only through the catch: had nothing been thrown, body would return and the
          // status would be 0.
          _exit(RunFailedStatus);
        }
      },
      true);
  ASSERT_TRUE(WIFEXITED(result.status));
  EXPECT_EQ(WEXITSTATUS(result.status), RunFailedStatus);
  EXPECT_EQ(result.err, "norv: write error: Broken pipe\n");
}

// Output to /dev/full: the call that makes the first write throws, and after that nothing is
// written, neither results nor messages.
struct LostOutputCase {
  const char* name;
  std::function<void(PlainConsole&)> before;  // fills the buffer without a write
  std::function<void(PlainConsole&)> failing;
};

TEST(PlainConsoleLostOutput, TheFailingCallThrowsAndNothingMoreIsWritten) {
  const std::string moreThanTheBuffer(100000, 'x');
  const LostOutputCase cases[] = {
      {"flush", [](PlainConsole& c) { c.WriteText("MALENY"); }, [](PlainConsole& c) { c.Flush(); }},
      {"long text", [](PlainConsole&) {}, [&](PlainConsole& c) { c.WriteText(moreThanTheBuffer); }},
      {"line end that fills the buffer",
       [](PlainConsole& c) { c.WriteText(std::string(64 * 1024 - 1, 'x')); },
       [](PlainConsole& c) {
         // The buffer holds 65535 bytes, so the first line end fills it without a write; the
         // second finds no room, and its drain is what throws.
         c.NewLine();
         c.NewLine();
       }},
      {"results before a failure message", [](PlainConsole& c) { c.WriteText("MALENY"); },
       [](PlainConsole& c) { c.WriteFailure("Error writing file"); }},
  };
  for (const LostOutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    TempFile err;
    {
      PlainConsole console(fileno(full), err.fd());
      c.before(console);
      // Shows that before made no write, as one to /dev/full would have left the error line here.
      EXPECT_EQ(err.Contents(), "");
      EXPECT_THROW(c.failing(console), OutputFailed);
      // None of these calls may throw or write: Drain drops the text, and WriteFailure returns at
      // once without its message.
      console.WriteText(moreThanTheBuffer);
      console.NewLine();
      console.WriteFailure("Error writing file");
      console.Flush();
    }
    // The one line from the failing call, and nothing of the later message.
    EXPECT_EQ(err.Contents(), "norv: write error: No space left on device\n");
    fclose(full);
  }
}

}  // namespace
}  // namespace norv
