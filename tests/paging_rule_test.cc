// The rule of paging, on the real program in a terminal: no result line leaves the window before
// the user has seen it. The program is driven through all its pages with Space; every result line
// it lists (as the same search, piped, gives them) must have been on the screen, whole, at some
// prompt or at the end. For windows from 20 x 5 to 220 x 60, after other output (so that the
// progress line meets the bottom row), and with the window resized at a prompt, or while the
// program is stopped there.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/paging_prompt.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

std::vector<std::string> AllResultLines(const std::string& query) {
  PipedResult piped = RunPiped({NorvBinary(), query});
  std::vector<std::string> lines;
  std::istringstream in(piped.out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// `count` lines of other output, as `seq count` leaves them, with the cursor below them.
std::string OtherOutput(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The result lines that are on the screen now, whole: each begins a row and may wrap onto the
// rows below.
void MarkSeen(const PtySession& session, const std::set<std::string>& expected,
              const std::set<size_t>& lengths, std::set<std::string>& seen) {
  const size_t width = static_cast<size_t>(session.Columns());
  std::string screen;
  for (int row = 1; row <= session.Rows(); ++row) {
    std::string text = session.RowText(row);
    text.resize(width, ' ');
    screen += text;
  }
  for (size_t start = 0; start < screen.size(); start += width) {
    for (size_t length : lengths) {
      if (start + length > screen.size()) continue;
      std::string candidate = screen.substr(start, length);
      if (expected.count(candidate) != 0) seen.insert(candidate);
    }
  }
}

struct Resize {
  int atPrompt = 0;  // 0: none
  int columns = 0, rows = 0;
  bool whileStopped = false;  // Ctrl-Z, the resize, then the continue (`fg`)
};

struct RuleCase {
  const char* name;
  const char* query;
  int columns, rows;
  int otherLines;  // output on the screen before norv starts
  Resize resize;
  const char* term = nullptr;  // "TERM=..." for the run; nullptr: the default
};

void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.name;
}

class PagingRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PagingRule, EveryResultLineIsOnTheScreenAtSomePromptOrAtTheEnd) {
  const RuleCase& c = GetParam();
  const std::vector<std::string> all = AllResultLines(c.query);
  ASSERT_FALSE(all.empty());
  const std::set<std::string> expected(all.begin(), all.end());
  std::set<size_t> lengths;
  for (const std::string& line : all) lengths.insert(line.size());

  PtyOptions options;
  options.columns = c.columns;
  options.rows = c.rows;
  options.before = OtherOutput(c.otherLines);
  if (c.term != nullptr) options.env = {c.term};
  PtySession session({NorvBinary(), c.query}, options);

  std::set<std::string> seen;
  const std::string& promptStart = PromptStart;
  size_t prompts = 0;
  size_t drawn = 0;  // prompts drawn so far, a prompt drawn again included
  int status = -1;
  // Until the next prompt has been drawn (the program then waits) or the program has ended.
  auto awaitPromptOrEnd = [&] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Occurrences(session.Output(), promptStart) == drawn &&
           (status = session.WaitForExit(20)) < 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    drawn = Occurrences(session.Output(), promptStart);
    return true;
  };
  for (;;) {
    ASSERT_TRUE(awaitPromptOrEnd()) << "neither a prompt nor the end after prompt " << prompts;
    MarkSeen(session, expected, lengths, seen);
    if (status >= 0) break;
    ++prompts;
    if (static_cast<int>(prompts) == c.resize.atPrompt) {
      // The prompt is drawn again after a continue and after a change of width (once or more,
      // in one go): what that draws is no new prompt.
      const bool redrawn = c.resize.whileStopped || c.resize.columns != session.Columns();
      if (c.resize.whileStopped) {
        session.Send("\x1a");
        ASSERT_TRUE(session.WaitForStopped());
        session.Resize(c.resize.columns, c.resize.rows);
        kill(session.Pid(), SIGCONT);
      } else {
        session.Resize(c.resize.columns, c.resize.rows);
      }
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (redrawn && Occurrences(session.Output(), promptStart) == drawn) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the prompt drawn again";
        session.Pump(20);
      }
      ASSERT_TRUE(session.WaitForQuiet(100));
      drawn = Occurrences(session.Output(), promptStart);
    }
    session.Send(" ");
  }
  EXPECT_EQ(status, 0);
  EXPECT_GT(prompts, 0u) << "the case pages";
  std::vector<std::string> unseen;
  for (const std::string& line : all) {
    if (seen.count(line) == 0) unseen.push_back(line);
  }
  EXPECT_TRUE(unseen.empty()) << unseen.size() << " of " << all.size()
                              << " result lines never on the screen, the first: "
                              << (unseen.empty() ? "" : unseen.front());
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, PagingRule,
    ::testing::Values(
        // On 80 x 25 after 40 lines, these meet a progress line on the bottom row at a page end.
        RuleCase{"AX_80x25", "ax", 80, 25, 40, {}}, RuleCase{"AL_80x25", "al", 80, 25, 40, {}},
        RuleCase{"BI_80x25", "bi", 80, 25, 40, {}}, RuleCase{"BU_80x25", "bu", 80, 25, 40, {}},
        RuleCase{"EH_80x25", "eh", 80, 25, 40, {}},
        RuleCase{"AX_80x25_FromTheTop", "ax", 80, 25, 0, {}},
        RuleCase{"AX_20x5", "ax", 20, 5, 40, {}}, RuleCase{"EH_20x5", "eh", 20, 5, 40, {}},
        RuleCase{"EH_40x10", "eh", 40, 10, 40, {}}, RuleCase{"EH_74x20", "eh", 74, 20, 40, {}},
        RuleCase{"BI_132x50", "bi", 132, 50, 40, {}}, RuleCase{"BI_220x60", "bi", 220, 60, 40, {}},
        RuleCase{"BI_80x25_LowerAtAPrompt", "bi", 80, 25, 40, {1, 80, 12}},
        RuleCase{"BI_80x25_NarrowerAtAPrompt", "bi", 80, 25, 40, {1, 40, 25}},
        RuleCase{"BI_80x25_LargerAtAPrompt", "bi", 80, 25, 40, {2, 120, 40}},
        RuleCase{"EH_80x25_TinyAtAPrompt", "eh", 80, 25, 40, {1, 20, 5}},
        // A stopped process hears of no resize: the size is read again when it is continued.
        RuleCase{"BI_80x25_LowerWhileStopped", "bi", 80, 25, 40, {1, 80, 12, true}},
        RuleCase{"BI_80x25_NarrowerWhileStopped", "bi", 80, 25, 40, {2, 40, 25, true}},
        // A terminal that takes no escape sequence pages by the same rule.
        RuleCase{"EH_80x25_Dumb", "eh", 80, 25, 40, {}, "TERM=dumb"},
        RuleCase{"EH_20x5_Dumb", "eh", 20, 5, 40, {}, "TERM=dumb"},
        RuleCase{"AX_80x25_NoTerm", "ax", 80, 25, 0, {}, "TERM"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norv::testing
