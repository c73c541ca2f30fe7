// Choosing the console for this process.
#ifndef NORV_CONSOLE_START_CONSOLE_H_
#define NORV_CONSOLE_START_CONSOLE_H_

#include <memory>

#include "console/console.h"

namespace norv {

// The terminal console when standard output is a terminal (drawing without escape sequences
// where TERM is unset, empty or "dumb", so that it still pages); otherwise the plain console.
// Runs first at start-up, before anything is drawn.
std::unique_ptr<Console> StartConsole();

// The plain console whatever standard output is, for output that other programs read. Where
// standard input is a terminal, each complete answer is handed on at once (AnswerComplete).
std::unique_ptr<Console> StartPlainConsole();

}  // namespace norv

#endif  // NORV_CONSOLE_START_CONSOLE_H_
