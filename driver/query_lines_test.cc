// The lines of a list of queries as real files and terminals give them: each case is the bytes
// of an input and the lines it gives, with their numbers and their queries as the command line
// would read the same line (one argument holding it).
#include "driver/query_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace norv {
namespace {

using Lines = std::vector<std::pair<size_t, std::string>>;

// The lines that QueryLines gives for `input`, written into a pipe `chunk` bytes at a time
// (so that a line may arrive in several reads) by a thread of its own.
Lines ReadLines(const std::string& input, size_t chunk = 4096) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    for (size_t at = 0; at < input.size(); at += chunk) {
      const size_t n = std::min(chunk, input.size() - at);
      EXPECT_EQ(write(fds[1], input.data() + at, n), ssize_t(n));
    }
    close(fds[1]);
  });
  QueryLines lines(fds[0]);
  Lines got;
  Query query;
  while (lines.Next(query)) got.emplace_back(lines.LineNumber(), std::string(query.view()));
  EXPECT_FALSE(lines.ReadFailed());
  writer.join();
  close(fds[0]);
  return got;
}

// The command line's query of `line` as one argument.
std::string ArgumentQuery(const std::string& line) {
  const char* args[] = {line.c_str()};
  return std::string(BuildQuery(args).view());
}

struct InputCase {
  const char* name;
  std::string input;
  Lines lines;
};

void PrintTo(const InputCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string Long300(300, 'w');
const std::string Blanks(3 * QueryLines::BufferSize, ' ');
const std::string CutInACharacter = Blanks + std::string(254, 'a') + "\xC3\xA9xyz" + Blanks + "b";
const std::string ManyWords = [] {
  std::string s;
  for (int i = 0; i < 5000; ++i) s += "ab" + std::to_string(i) + (i % 7 ? " " : "\t ");
  return s;
}();

const InputCase InputCases[] = {
    {"LineFeeds", "maleny\n4552\n", {{1, "MALENY"}, {2, "4552"}}},
    {"CarriageReturnLineFeeds", "maleny\r\n4552\r\n", {{1, "MALENY"}, {2, "4552"}}},
    {"ByteOrderMarkAtTheStart", "\xEF\xBB\xBFmaleny\n", {{1, "MALENY"}}},
    {"ByteOrderMarkLaterIsText", "a\n\xEF\xBB\xBFmaleny\n", {{1, "A"}, {2, "\xEF\xBB\xBFMALENY"}}},
    {"BlankLinesCountedNotGiven", "\n  \t\r\nmaleny\n\n\nqld\n", {{3, "MALENY"}, {6, "QLD"}}},
    {"NoLineEndAtTheEnd", "maleny\nrichmond vic", {{1, "MALENY"}, {2, "RICHMOND VIC"}}},
    {"EmptyInput", "", {}},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
    {"BlanksAndTabsBetweenWords", "  mount \t isa  \n", {{1, "MOUNT ISA"}}},
    {"InvalidUtf8AsItIs", "caf\xE9 \xC3\x28 \xFF\n", {{1, "CAF\xE9 \xC3\x28 \xFF"}}},
    {"AByteZeroSeparatesWords", std::string("mt\0isa\n", 7), {{1, "MT ISA"}}},
    {"LongerThanAQueryIsCut", Long300 + "\nx\n", {{1, ArgumentQuery(Long300)}, {2, "X"}}},
    {"LongerThanTheBufferWordsLast", Blanks + "maleny " + Blanks + "qld\n", {{1, "MALENY QLD"}}},
    {"LongerThanTheBufferAWordAcrossTheCut",
     std::string(QueryLines::BufferSize - 3, ' ') + "maleny\nx",
     {{1, "MALENY"}, {2, "X"}}},
    {"LongerThanTheBufferFullOfWords", ManyWords + "\n", {{1, ArgumentQuery(ManyWords)}}},
    {"LongerThanTheBufferCutInsideACharacter",
     CutInACharacter + "\n",
     {{1, ArgumentQuery(CutInACharacter)}}},
};

class InputTest : public testing::TestWithParam<InputCase> {};

TEST_P(InputTest, GivesEachLineWithWordsAsTheCommandLineReadsIt) {
  const InputCase& c = GetParam();
  EXPECT_EQ(ReadLines(c.input), c.lines);
  // The same, arriving a byte at a time, as a slow pipe may give it.
  if (c.input.size() < 1000) {
    EXPECT_EQ(ReadLines(c.input, 1), c.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputTest, testing::ValuesIn(InputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long lines of words and blanks cut at random places by the buffer: each gives the query the
// command line gives for it, whatever falls where the buffer fills.
TEST(LongLines, AreReadAsTheCommandLineReadsThemWhereverTheBufferFills) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::string line;
    const size_t target = QueryLines::BufferSize + random() % (2 * QueryLines::BufferSize);
    while (line.size() < target) {
      if (random() % 3 == 0) {
        line.append(1 + random() % 3000, random() % 2 ? ' ' : '\t');
      } else {
        line.append(1 + random() % 90, char('a' + random() % 26));
        line += ' ';
      }
    }
    EXPECT_EQ(ReadLines(line + "\nend\n", 1 + random() % 5000),
              (Lines{{1, ArgumentQuery(line)}, {2, "END"}}))
        << "round " << round;
  }
}

}  // namespace
}  // namespace norv
