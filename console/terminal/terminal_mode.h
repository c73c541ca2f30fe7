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
//  - SIGTERM, SIGHUP, SIGQUIT: the leaving text (SetLeavingText), RestoreTerminal, the
//    unfinished file of an export removed, then _exit(BreakExitStatus);
//  - a failed write to the terminal: the saved mode only, the unfinished file removed, then
//    _exit(BreakExitStatus);
//  - SIGTSTP (Ctrl-Z): RestoreTerminal, then the process stops; once continued, TakeContinued
//    tells the console, which brings the program's mode back (ResumeProgramMode) and redraws.
// The terminal is changed only while the process is in its foreground: a norv in the background
// or stopped there leaves the mode to the foreground shell, so an ending signal ends it at once
// instead of stopping it on SIGTTOU. Started in the background, the process runs without taking
// the mode (an export needs no key) until it waits for a key: ClaimKeyboard then stops it
// (SIGTTIN), as a read of the keyboard from the background does, and takes the mode once it is
// continued in the foreground.
//
// Ctrl-C, a continue and a change of window size are noted in flags and also written to a
// self-pipe (WakeFd), which every wait of the console watches: a signal that comes between the
// test of a flag and the start of a wait still ends the wait.
// One process owns the terminal at a time.
#ifndef NORV_CONSOLE_TERMINAL_TERMINAL_MODE_H_
#define NORV_CONSOLE_TERMINAL_TERMINAL_MODE_H_

#include <signal.h>

#include <string_view>

namespace norv {

// Installs the signal handlers and, in the foreground, saves the mode of the terminal that
// keyboardFd is and sets the program's; displayFd is where the attribute reset and the shown cursor
// are written on the way out (not on a terminal that takes no escape sequence: Escapes::None).
// False, and nothing changed, when keyboardFd is no terminal.
enum class Escapes { Written, None };
bool EnterProgramMode(int keyboardFd, int displayFd, Escapes escapes = Escapes::Written);
// Restores the terminal and puts back the signal handlers found at EnterProgramMode.
void LeaveProgramMode();
// Async-signal-safe; does nothing when the program's mode is not in effect.
void RestoreTerminal();
// The way out when the terminal has gone away under a running program: as SIGHUP.
[[noreturn]] void EndWithoutTerminal();
// What an end by SIGTERM, SIGHUP or SIGQUIT writes before giving the terminal back: the console
// keeps here the bytes that leave its screen tidy from where its output stands (at most 32).
void SetLeavingText(std::string_view bytes);
// While one exists, SIGTERM, SIGHUP and SIGQUIT wait: the console hands its output on and sets
// the leaving text that goes with it as one step, so that an end never comes between the two.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};
// The way out when a write to the terminal has failed (EIO after a hang-up, for instance):
// exit status BreakExitStatus at once, with no further write, not even the attribute reset; the
// saved mode is put back where the terminal still takes it.
[[noreturn]] void EndAfterFailedWrite();
// Whether the keyboard may be read, with the program's mode taken for it: at once in the
// foreground. In the background false, or, when mayStop, the process first stops (SIGTTIN) until
// it is continued, and then takes the mode if it is in the foreground; a continue is then noted
// (TakeContinued), as the shell has drawn meanwhile.
bool ClaimKeyboard(bool mayStop);
// Waits up to timeoutMs, or until a signal is noted (the wake pipe).
void AwaitSignal(int timeoutMs);
// Sets the program's mode again after the process was continued.
void ResumeProgramMode();

// Readable when a signal has been noted since the last DrainWake; -1 before EnterProgramMode.
int WakeFd();
void DrainWake();

// A Ctrl-C has come since the last ClearBreak.
bool BreakNoted();
void ClearBreak();
// True once after the process was stopped and continued: the terminal's mode and attribute were
// the user's meanwhile, and the shell has drawn on the screen.
bool TakeContinued();
// True once after the terminal's window changed size (SIGWINCH).
bool TakeWindowChanged();

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_TERMINAL_MODE_H_
