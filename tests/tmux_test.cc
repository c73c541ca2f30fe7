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

// One tmux server of its own, with one 80 x 25 window whose terminal type is `term`, running
// the shell commands `before`, then norv with `args`, and then printing its exit status.
class TmuxWindow {
 public:
  TmuxWindow(const std::string& term, const std::string& args, const std::string& before = "") {
    char folder[] = "/tmp/norv-tmux-XXXXXX";
    folder_ = mkdtemp(folder) ? folder : "/tmp";
    std::ofstream(folder_ + "/tmux.conf") << "set -g default-terminal \"" << term << "\"\n"
                                          << "set -g status off\n";
    tmux_ = "tmux -S " + folder_ + "/socket -f " + folder_ + "/tmux.conf";
    std::string command = "cd " + folder_ + " && " + before + NorvBinary() + " " + args +
                          "; echo \"[exit $?]\"; sleep 60";
    std::system((tmux_ + " new-session -d -x 80 -y 25 '" + command + "'").c_str());
  }
  ~TmuxWindow() {
    std::system((tmux_ + " kill-server 2>/dev/null").c_str());
    std::system(("rm -rf " + folder_).c_str());
  }

  std::string Screen() { return Output(tmux_ + " capture-pane -p"); }
  void Keys(const std::string& keys) { std::system((tmux_ + " send-keys " + keys).c_str()); }
  void Resize(int columns, int rows) {
    std::system(
        (tmux_ + " resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows))
            .c_str());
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
  EXPECT_EQ(screen.find("Searching"), std::string::npos);
}

TEST_P(InTmux, PagesWithSpaceAndStopsWithEsc) {
  TmuxWindow window(GetParam(), "a");
  const std::string prompt = "  (Space = more, or Esc)";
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
  EXPECT_EQ(window.Screen().find("Space = more"), std::string::npos);
}

TEST_P(InTmux, CtrlCEndsWith255) {
  TmuxWindow window(GetParam(), "a");
  ASSERT_TRUE(window.WaitFor("(Space = more, or Esc)")) << window.Screen();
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
  const std::string prompt = "  (Space = more, or Esc)";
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

// tmux makes its window lower at a prompt (resize-window -y 12): the pages after that are as
// high as the window, so no result line scrolls away before it has been seen at a prompt.
TEST(TmuxResize, AWindowMadeLowerAtAPromptPagesByItsNewHeight) {
  std::vector<std::string> all;
  for (const std::string& line : Lines(RunPiped({NorvBinary(), "bi"}).out)) {
    if (!line.empty()) all.push_back(line);
  }
  TmuxWindow window("tmux-256color", "bi", "seq 40; ");
  std::set<std::string> seen;
  auto see = [&](const std::string& screen) {
    for (std::string line : Lines(screen)) {
      size_t prompt = line.find("  (Space");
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
  EXPECT_GE(last, 25u + 3 * 12 - 1) << "four pages were listed";
  for (size_t i = 0; i <= last; ++i) EXPECT_EQ(seen.count(all[i]), 1u) << all[i];
}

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
