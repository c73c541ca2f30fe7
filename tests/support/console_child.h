// Running a console in a PtySession's child process (the body form) and hearing back from it.
//
// ChildPipe carries lines one way: from the child to the test (what the child's console says
// about itself: its cursor, the key codes it read) or from the test to the child (go ahead).
// Both processes hold both ends; each side uses only its own.
#ifndef NORV_TESTS_SUPPORT_CONSOLE_CHILD_H_
#define NORV_TESTS_SUPPORT_CONSOLE_CHILD_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/terminal_console.h"
#include "tests/support/pty_session.h"

namespace norv::testing {

class ChildPipe {
 public:
  ChildPipe();
  ~ChildPipe();
  ChildPipe(const ChildPipe&) = delete;
  ChildPipe& operator=(const ChildPipe&) = delete;

  // One line, without its "\n".
  void Send(std::string_view line) const;
  // The test's side: the next line, pumping the session's output meanwhile (the child may be
  // drawing, or asking for the cursor position); nullopt after timeoutMs.
  std::optional<std::string> Receive(PtySession& session, int timeoutMs = 5000);
  // The child's side: the next line, waiting without limit; "" once the test side is gone.
  std::string ReceiveInChild();

 private:
  std::optional<std::string> TakeLine();

  int readFd_ = -1, writeFd_ = -1;
  std::string received_;
};

// The body of a child that runs script on a TerminalConsole over its terminal (standard output,
// keys from /dev/tty), as norv's main does: 0 after script, BreakExitStatus when a Ctrl-C ended
// it, the terminal restored either way.
int RunTerminalConsole(const std::function<void(TerminalConsole&)>& script);

// "column,row" of a console's cursor, as a child reports it.
std::string CursorText(const Console& console);

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_CONSOLE_CHILD_H_
