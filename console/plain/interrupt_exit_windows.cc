/*
 * While an InterruptExit lives, a console control event such as Ctrl-C deletes an unfinished
 * replacement file and then ends the process with BreakExitStatus.
 */
#include <windows.h>

#include "console/console.h"
#include "console/plain/interrupt_exit.h"
#include "io/file_replacement.h"

namespace norv {
namespace {

BOOL WINAPI EndOnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      RemoveUnfinishedReplacement();
      ExitProcess(BreakExitStatus);
    default:
      // FALSE hands the event on to the next handler in the list.
      return FALSE;
  }
}

}  // namespace

InterruptExit::InterruptExit() {
  SetConsoleCtrlHandler(EndOnControlEvent, TRUE);
}

InterruptExit::~InterruptExit() {
  SetConsoleCtrlHandler(EndOnControlEvent, FALSE);
}

}  // namespace norv
