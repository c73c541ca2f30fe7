// The terminal's mode while the terminal console owns it, and every way back to the user's.
//
// EnterProgramMode saves the terminal's mode (the one place where it is kept) and sets the
// program's: keys are neither echoed nor line-buffered, a read returns each byte as it comes
// (VMIN 1, VTIME 0), output is passed on unprocessed (the console writes its own CR LF), and
// Ctrl-C, Ctrl-\ and Ctrl-Z still raise their signals, without flushing what is queued. The mode
// is set with TCSANOW, never TCSAFLUSH, so that keys typed ahead stay.
//
// RestoreTerminal is the one way back: the default attribute (SGR 0), the cursor shown, the
// saved mode. It is async-signal-safe, and every way out reaches it:
//  - normal end: LeaveProgramMode (the console's destructor), with atexit as a safety net;
//  - SIGINT (Ctrl-C): only noted here (BreakNoted); the console acts on it at its next draw or
//    key read, and its owner ends the process after the normal end;
//  - SIGTERM, SIGHUP, SIGQUIT: RestoreTerminal, then _exit(BreakExitStatus), writing no text;
//  - SIGTSTP (Ctrl-Z): RestoreTerminal, then the process stops; on SIGCONT the program's mode
//    comes back and nothing is redrawn.
// One process owns the terminal at a time.
#ifndef NORV_CONSOLE_TERMINAL_MODE_H_
#define NORV_CONSOLE_TERMINAL_MODE_H_

namespace norv {

// Saves the mode of the terminal that keyboardFd is, installs the signal handlers and sets the
// program's mode; displayFd is where the attribute reset and the shown cursor are written on
// the way out. False, and nothing changed, when keyboardFd is no terminal.
bool EnterProgramMode(int keyboardFd, int displayFd);
// Restores the terminal and puts back the signal handlers found at EnterProgramMode.
void LeaveProgramMode();
// Async-signal-safe; does nothing when the program's mode is not in effect.
void RestoreTerminal();
// The way out when the terminal has gone away under a running program: as SIGHUP.
[[noreturn]] void EndWithoutTerminal();

// A Ctrl-C has come since the last ClearBreak.
bool BreakNoted();
void ClearBreak();
// True once after the process was stopped and continued: the terminal's attribute was reset
// meanwhile, so the console's idea of what is in effect is stale.
bool TakeAttributeLost();

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_MODE_H_
