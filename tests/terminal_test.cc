// The real norv binary in an 80 x 25 pseudo-terminal, read back through a terminal emulator.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

std::string Dots(size_t n) {
  return std::string(n, '.');
}
const std::string Prompt = "  (Space = more, or Esc)";

void ExpectModeRestored(const PtySession& session) {
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
}

TEST(Terminal, UsageIsSixLinesAtTheTop) {
  PtySession session({NorvBinary()});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(),
            (std::vector<std::string>{"NORV v1.1: Kelvara", "Usage: norv [text]",
                                      "  eg,  norv maleny  (to find post code)",
                                      "  or,  norv male    (partial text)",
                                      "  or,  norv 4552    (post code, or partial, to find place)",
                                      "  or,  norv *       (to send all to data.txt)"}));
  EXPECT_FALSE(session.IsBold(1, 1));
  ExpectModeRestored(session);
}

TEST(Terminal, ANameSearchShowsTheMatchInBoldAndNoProgressIsLeft) {
  PtySession session({NorvBinary(), "maleny"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(),
            (std::vector<std::string>{"", "MALENY" + Dots(26) + " QLD  4552",
                                      "NORTH MALENY" + Dots(20) + " QLD  4552"}));
  EXPECT_EQ(session.HighlightedRow(2), "[MALENY]" + Dots(26) + " QLD  4552");
  EXPECT_EQ(session.HighlightedRow(3), "NORTH [MALENY]" + Dots(20) + " QLD  4552");
  EXPECT_EQ(session.Cursor(), std::make_pair(1, 4));
  ExpectModeRestored(session);
}

TEST(Terminal, ACodeSearchAndANotFoundLine) {
  PtySession code({NorvBinary(), "0800"});
  EXPECT_EQ(code.WaitForExit(), 0);
  EXPECT_EQ(code.HighlightedRow(2), "[0800]: DARWIN" + Dots(26) + "  NT");
  EXPECT_EQ(code.HighlightedRow(3), "[0800]: DARWIN CITY" + Dots(21) + "  NT");
  ExpectModeRestored(code);

  PtySession none({NorvBinary(), "xyzzy"});
  EXPECT_EQ(none.WaitForExit(), 0);
  EXPECT_EQ(none.ScreenLines(), (std::vector<std::string>{"", "XYZZY not found"}));
  EXPECT_FALSE(none.IsBold(1, 2));
  ExpectModeRestored(none);
}

TEST(Terminal, ALongListPagesWithSpaceAndEndsWithEsc) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.WaitForQuiet();
  std::string bottom = session.RowText(25);
  EXPECT_EQ(bottom.substr(bottom.size() - Prompt.size()), Prompt);
  std::string firstPageTop = session.RowText(1);
  EXPECT_EQ(firstPageTop.substr(0, 11), "AARONS PASS");

  // While the prompt waits, norv gives the processor away.
  double before = session.ChildCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(session.ChildCpuSeconds() - before, 0.04);

  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_NE(session.RowText(1), firstPageTop) << "the next page";
  EXPECT_NE(session.RowText(25).find(Prompt), std::string::npos);
  EXPECT_EQ(session.RowText(24).find("Space"), std::string::npos) << "the old prompt is erased";

  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  for (const std::string& row : session.ScreenLines())
    EXPECT_EQ(row.find("Space"), std::string::npos);
  ExpectModeRestored(session);
}

TEST(Terminal, CtrlCAtThePromptEndsWith255) {
  PtySession session({NorvBinary(), "a"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  session.Send("\x03");
  EXPECT_EQ(session.WaitForExit(), 255);
  EXPECT_TRUE(session.WaitForText("^C"));
  ExpectModeRestored(session);
}

TEST(Terminal, AnExportShowsOnlyItsMessages) {
  char folder[] = "/tmp/norv-pty-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  PtyOptions options;
  options.workingDirectory = folder;
  PtySession session({NorvBinary(), "*"}, options);
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.ScreenLines(),
            (std::vector<std::string>{"", "Sending all data to data.txt", "Done!"}));
  ExpectModeRestored(session);
  std::string command = std::string("rm -rf ") + folder;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace norv::testing
