// norv inside tmux, a real terminal multiplexer, with the screen read back by capture-pane:
// a search, paging with Space and Esc, and Ctrl-C, for several TERM values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/paging_prompt.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// A shell command that must succeed for the test to mean anything.
void Run(const std::string& command) {
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// One tmux server of its own, with one window (80 x 25 unless told) whose terminal type is
// `term`, running the shell commands `before`, then norv with `args`, and then printing its
// exit status. The commands run in a folder of the window's own (Folder()). The window's shell
// traps Ctrl-C, as an interactive shell in effect does: tmux runs it as $SHELL, and a plain
// sh that gets the terminal's SIGINT with norv would end itself before printing the status.
class TmuxWindow {
 public:
  TmuxWindow(const std::string& term, const std::string& args, const std::string& before = "",
             int columns = 80, int rows = 25) {
    char folder[] = "/tmp/norv-tmux-XXXXXX";
    folder_ = mkdtemp(folder) ? folder : "/tmp";
    std::ofstream(folder_ + "/tmux.conf") << "set -g default-terminal \"" << term << "\"\n"
                                          << "set -g status off\n";
    tmux_ = "tmux -S " + folder_ + "/socket -f " + folder_ + "/tmux.conf";
    std::string command = "trap : INT; cd " + folder_ + " && " + before + NorvBinary() + " " +
                          args + "; echo \"[exit $?]\"; sleep 60";
    Run(tmux_ + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
        " '" + command + "'");
  }
  ~TmuxWindow() {
    // The server is gone already when the window's command has ended.
    (void)!std::system((tmux_ + " kill-server 2>/dev/null").c_str());
    Run("rm -rf " + folder_);
  }

  std::string Screen() { return Output(tmux_ + " capture-pane -p"); }
  // The screen and what has scrolled off it, with the rows that the terminal wrapped joined
  // again, as a copy gives them.
  std::string JoinedScreen() { return Output(tmux_ + " capture-pane -p -J -S -"); }
  // The screen alone, its wrapped rows joined.
  std::string JoinedWindow() { return Output(tmux_ + " capture-pane -p -J"); }
  const std::string& Folder() const { return folder_; }
  void Keys(const std::string& keys) { Run(tmux_ + " send-keys " + keys); }
  void Resize(int columns, int rows) {
    Run(tmux_ + " resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

 private:
  std::string folder_, tmux_;
};

class InTmux : public ::testing::TestWithParam<const char*> {};

TEST_P(InTmux, ANameSearchListsItsPlaces) {
  TmuxWindow window(GetParam(), "maleny");
  ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
  std::string screen = window.Screen();
  EXPECT_NE(screen.find("\nMALENY.......................... QLD  4552\n"), std::string::npos);
  EXPECT_NE(screen.find("\nNORTH MALENY.................... QLD  4552\n"), std::string::npos);
  EXPECT_EQ(screen.find(ProgressStart), std::string::npos);
}

TEST_P(InTmux, PagesWithSpaceAndStopsWithEsc) {
  TmuxWindow window(GetParam(), "a");
  const std::string& prompt = Prompt;
  ASSERT_TRUE(window.WaitFor(prompt)) << window.Screen();
  std::string first = window.Screen();
  EXPECT_NE(first.find("AARONS PASS"), std::string::npos);
  window.Keys("Space");
  ASSERT_TRUE(window.WaitFor(prompt));
  for (int i = 0; i < 100 && window.Screen() == first; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(window.Screen().find("AARONS PASS"), std::string::npos) << "the next page";
  window.Keys("Escape");
  ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
  EXPECT_EQ(window.Screen().find(PromptFirstWord), std::string::npos);
}

TEST_P(InTmux, CtrlCEndsWith255) {
  TmuxWindow window(GetParam(), "a");
  ASSERT_TRUE(window.WaitFor(PromptText)) << window.Screen();
  window.Keys("C-c");
  ASSERT_TRUE(window.WaitFor("[exit 255]")) << window.Screen();
  EXPECT_NE(window.Screen().find("^C"), std::string::npos);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool EndsWithPrompt(const std::string& screen) {
  const std::string& prompt = Prompt;
  std::vector<std::string> lines = Lines(screen);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return !lines.empty() && lines.back().size() >= prompt.size() &&
         lines.back().substr(lines.back().size() - prompt.size()) == prompt;
}

// The next screen that differs from `before`, shows the prompt on its last row and has stopped
// changing; empty if none comes.
std::string NextPromptScreen(TmuxWindow& window, const std::string& before) {
  for (int i = 0; i < 400; ++i) {
    std::string screen = window.Screen();
    if (screen != before && EndsWithPrompt(screen) && window.Screen() == screen) return screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return "";
}

// tmux makes its window lower at a prompt (resize-window -y 12): the page is drawn again from
// its first line, as much of it as fits, the rest of it begins the next page, and the pages
// after that are as high as the window, so no result line scrolls away before it has been seen
// at a prompt.
TEST(TmuxResize, AWindowMadeLowerAtAPromptPagesByItsNewHeight) {
  std::vector<std::string> all;
  for (const std::string& line : Lines(RunPiped({NorvBinary(), "bi"}).out)) {
    if (!line.empty()) all.push_back(line);
  }
  TmuxWindow window("tmux-256color", "bi", "seq 40; ");
  std::set<std::string> seen;
  auto see = [&](const std::string& screen) {
    for (std::string line : Lines(screen)) {
      size_t prompt = line.find(PromptStart);
      if (prompt != std::string::npos) line.resize(prompt);
      seen.insert(line);
    }
  };
  std::string screen = NextPromptScreen(window, "");
  ASSERT_FALSE(screen.empty()) << window.Screen();
  see(screen);
  window.Resize(80, 12);
  for (int page = 2; page <= 4; ++page) {
    const std::string before = window.Screen();
    window.Keys("Space");
    screen = NextPromptScreen(window, before);
    ASSERT_FALSE(screen.empty()) << "page " << page << ":\n" << window.Screen();
    EXPECT_EQ(Lines(screen).size(), 12u) << screen;
    see(screen);
  }
  window.Keys("Escape");
  ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
  size_t last = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (seen.count(all[i]) != 0) last = i;
  }
  EXPECT_GE(last, 12u * 4 - 1) << "four pages of 12 lines were listed";
  for (size_t i = 0; i <= last; ++i) EXPECT_EQ(seen.count(all[i]), 1u) << all[i];
}

std::vector<std::string> PipedLines(const std::string& query) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(RunPiped({NorvBinary(), query}).out)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// An Esc pressed while the shell still runs the command before norv (`sleep 1; norv a`) ends
// the listing right after its first result line.
TEST_P(InTmux, AnEscTypedBeforeTheStartEndsTheListingAfterTheNextLine) {
  for (const char* query : {"a", "maleny"}) {
    SCOPED_TRACE(query);
    const std::vector<std::string> all = PipedLines(query);
    TmuxWindow window(GetParam(), query, "echo ready; until [ -e go ]; do sleep 0.05; done; ");
    ASSERT_TRUE(window.WaitFor("ready")) << window.Screen();
    window.Keys("Escape");
    ASSERT_TRUE(window.WaitFor("^[")) << window.Screen();
    std::ofstream(window.Folder() + "/go") << "";
    ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
    const std::string screen = window.Screen();
    EXPECT_NE(screen.find("\n" + all[0] + "\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(all[1]), std::string::npos) << screen;
    EXPECT_EQ(screen.find(PromptFirstWord), std::string::npos) << screen;
  }
}

// In a window narrower than a result line the terminal wraps the lines itself: a copy of the
// screen (capture-pane -J) gives each result line whole, at a prompt and at the end.
TEST_P(InTmux, LinesWiderThanTheWindowAreWrappedByTheTerminal) {
  const std::vector<std::string> all = PipedLines("a");
  const std::set<std::string> results(all.begin(), all.end());
  const std::string& prompt = Prompt;
  TmuxWindow window(GetParam(), "a", "", 40, 25);
  ASSERT_TRUE(window.WaitFor(PromptText)) << window.Screen();
  auto expectWhole = [&](const std::string& screen, bool atPrompt) {
    std::vector<std::string> lines = Lines(screen);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_FALSE(lines.empty());
    if (atPrompt) {
      ASSERT_GE(lines.back().size(), prompt.size());
      EXPECT_EQ(lines.back().substr(lines.back().size() - prompt.size()), prompt);
      lines.back().resize(lines.back().size() - prompt.size());
    } else {
      EXPECT_EQ(lines.back(), "[exit 0]");
      lines.pop_back();
    }
    int whole = 0;
    for (std::string line : lines) {
      // A joined copy keeps the erased cells of a prompt as blanks.
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.empty()) continue;
      EXPECT_EQ(results.count(line), 1u) << "not a whole result line: " << line;
      ++whole;
    }
    EXPECT_GE(whole, 10);
  };
  expectWhole(window.JoinedScreen(), true);
  window.Keys("Escape");
  ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
  expectWhole(window.JoinedScreen(), false);
}

// A window made narrower or wider at a prompt: the page is drawn again on the cleared screen,
// with the prompt whole after its last line and no piece of the old one left on the screen (the
// history keeps the old screen, as for any clear, in pieces where tmux's own rewrap has put
// them); and after Space the next page shows with one whole prompt.
struct PromptResize {
  const char* name;
  int columns, newColumns;
};

void PrintTo(const PromptResize& c, std::ostream* out) {
  *out << c.name;
}

class ResizeAtAPrompt : public ::testing::TestWithParam<PromptResize> {};

// As NextPromptScreen, on the joined copy of the screen, where a prompt wrapped by a narrow
// window is whole again.
std::string NextJoinedPromptScreen(TmuxWindow& window, const std::string& before) {
  for (int i = 0; i < 400; ++i) {
    std::string screen = window.JoinedWindow();
    if (screen != before && EndsWithPrompt(screen) && window.JoinedWindow() == screen) {
      return screen;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return "";
}

TEST_P(ResizeAtAPrompt, DrawsThePromptAgainWholeAndLeavesNothingOfTheOld) {
  const PromptResize& c = GetParam();
  const std::vector<std::string> all = PipedLines("bi");
  const std::set<std::string> results(all.begin(), all.end());
  const std::string& prompt = Prompt;
  TmuxWindow window("tmux-256color", "bi", "", c.columns, 25);
  std::string screen = NextJoinedPromptScreen(window, "");
  ASSERT_FALSE(screen.empty()) << window.Screen();
  window.Resize(c.newColumns, 25);
  // Every line whole, once the terminal's wrapping is joined again, but for the prompt after
  // the last.
  auto expectWholeLines = [&](std::vector<std::string> lines) {
    for (std::string line : lines) {
      const size_t at = line.find(prompt);
      if (at != std::string::npos) line.resize(at);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) {
        EXPECT_EQ(results.count(line), 1u) << "not a whole line: " << line;
      }
    }
  };
  // Each screen: one prompt, whole, at the end of the last row. The page drawn again begins at
  // the top of the screen; a later one has scrolled, and its top row may be the rest of a line
  // whose start is in the history.
  auto expectOnePrompt = [&](const std::string& joined, bool fromTheTop) {
    EXPECT_EQ(Count(joined, PromptFirstWord), 1u) << joined;
    EXPECT_EQ(Count(joined, PromptLastWord), 1u) << joined;
    std::vector<std::string> lines = Lines(joined);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(lines.back().size(), prompt.size());
    EXPECT_EQ(lines.back().substr(lines.back().size() - prompt.size()), prompt) << joined;
    if (!fromTheTop) lines.erase(lines.begin());
    expectWholeLines(lines);
  };
  // The screen as the terminal has rewrapped it comes first, then the page drawn again.
  auto isPage = [&](const std::string& joined) {
    if (Count(joined, PromptFirstWord) != 1 || !EndsWithPrompt(joined)) return false;
    for (std::string line : Lines(joined)) {
      const size_t at = line.find(prompt);
      if (at != std::string::npos) line.resize(at);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty() && results.count(line) == 0) return false;
    }
    return true;
  };
  std::string joined;
  for (int i = 0; i < 400; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    joined = window.JoinedWindow();
    if (isPage(joined)) break;
  }
  expectOnePrompt(joined, true);
  screen = window.JoinedWindow();
  window.Keys("Space");
  screen = NextJoinedPromptScreen(window, screen);
  ASSERT_FALSE(screen.empty()) << window.Screen();
  expectOnePrompt(screen, false);
  window.Keys("Escape");
  ASSERT_TRUE(window.WaitFor("[exit 0]")) << window.Screen();
  EXPECT_EQ(Count(window.Screen(), PromptFirstWord), 0u) << window.Screen();
}

INSTANTIATE_TEST_SUITE_P(Widths, ResizeAtAPrompt,
                         ::testing::Values(PromptResize{"Narrower", 80, 40},
                                           PromptResize{"MuchNarrower", 80, 30},
                                           PromptResize{"Wider", 40, 100},
                                           PromptResize{"WiderStillWrapped", 30, 45}),
                         [](const ::testing::TestParamInfo<PromptResize>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Terms, InTmux,
                         ::testing::Values("tmux-256color", "xterm-256color", "linux"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace norv::testing
