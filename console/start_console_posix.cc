#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/plain/plain_console.h"
#include "console/start_console.h"
#include "console/terminal/terminal_console.h"

namespace norv {
namespace {

// A terminal named, and not "dumb": one that takes escape sequences.
bool TermCanDraw() {
  const char* term = std::getenv("TERM");
  return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

}  // namespace

std::unique_ptr<Console> StartConsole() {
  if (isatty(STDOUT_FILENO)) {
    // Keys come from the controlling terminal, whatever standard input is.
    int keyboard = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keyboard >= 0) {
      return std::make_unique<TerminalConsole>(STDOUT_FILENO, keyboard,
                                               TerminalConsole::KeyboardOwnership::Owned,
                                               TermCanDraw() ? Escapes::Written : Escapes::None);
    }
  }
  return std::make_unique<PlainConsole>();
}

std::unique_ptr<Console> StartPlainConsole() {
  return std::make_unique<PlainConsole>(STDOUT_FILENO, STDERR_FILENO, isatty(STDIN_FILENO) != 0);
}

}  // namespace norv
