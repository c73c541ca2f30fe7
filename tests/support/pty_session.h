// A program (or a piece of the test itself) running on a pseudo-terminal, with a real terminal
// emulator (libvterm) showing what it draws.
//
// The child runs as a job of its own, the way a shell starts one: a small session leader owns
// the pseudo-terminal as its controlling terminal and starts the child in a process group of its
// own, which is the terminal's foreground group. So Ctrl-C, Ctrl-\ and Ctrl-Z typed with Send()
// signal the child, and a stopped child really stops. The slave side is the child's standard
// output and standard error (and standard input unless told otherwise); keys sent with Send()
// reach it through the terminal driver, as typed keys do.
//
// Nothing is read behind the test's back: output reaches the emulator only while one of the Wait
// calls or Pump() runs. The emulator answers the cursor position query (ESC [ 6 n) while it
// reads, unless PtyOptions::answerCursorQuery is false; PtyOptions::answerDelayMs makes it a
// terminal at the far end of a slow link, whose answers are typed in that much later (while the
// session pumps), in one piece or split in two.
//
// Rows and columns are 1-based throughout.
#ifndef NORV_TESTS_SUPPORT_PTY_SESSION_H_
#define NORV_TESTS_SUPPORT_PTY_SESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norv::testing {

struct PtyOptions {
  int columns = 80, rows = 25;            // the size the terminal reports; 0 x 0: it reports none
  int screenColumns = 0, screenRows = 0;  // the emulator's, where it differs from the one
                                          // reported (0: the same, 80 x 25 for none)
  std::vector<std::string> env;   // extra "NAME=value" entries ("NAME": unset); TERM defaults
                                  // to xterm-256color
  std::string workingDirectory;   // empty: inherit
  bool answerCursorQuery = true;  // let libvterm answer ESC[6n; false: the terminal stays silent
  int answerDelayMs = 0;          // the round trip: an answer is typed in this long after its query
  bool splitAnswer = false;       // the answer comes in two pieces, the second one 50 ms later
  bool stdinIsTerminal = true;    // false: the child's standard input is /dev/null (keys still
                                  // come from /dev/tty)
  std::string before;             // bytes fed to the emulator before the child starts (e.g. to
                                  // place the cursor: "\r\n\r\n")
};

class VtermScreen;

class PtySession {
 public:
  // fork+exec in a new session, pty slave as controlling terminal and as stdout/stderr.
  // argv[0] is looked up in PATH when it holds no "/"; a program that cannot start exits 127.
  PtySession(std::vector<std::string> argv, PtyOptions options = {});
  // The same set-up, but the child runs body in a forked copy of the test process instead of
  // starting a program, and body's return value is its exit status. body must not use GoogleTest
  // assertions (they would report in the child); it reports through the screen, its exit status
  // or a pipe of the test's own.
  PtySession(std::function<int()> body, PtyOptions options = {});
  ~PtySession();  // kills the child if still running
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types keys: the bytes reach the child as if typed on the keyboard.
  void Send(std::string_view bytes);
  // Draws on the screen as another program on the same terminal would (a shell, while the child
  // is stopped): the bytes go to the emulator only.
  void ShowOnScreen(std::string_view bytes);

  // A slow link: the child's output read from here on is held on the way (Output() has it, the
  // emulator shows none of it) until ReleaseOutput hands it all to the emulator.
  void HoldOutput();
  void ReleaseOutput();

  // Resizes the terminal's window: the emulator first, then the size the terminal reports, which
  // sends SIGWINCH to the foreground job.
  void Resize(int columns, int rows);
  int Columns() const;
  int Rows() const;

  // Position queries (ESC [ 6 n) the child has sent so far.
  int CursorQueries() const { return cursorQueries_; }
  // Pumps until every delayed answer has been typed in; false on timeout.
  bool WaitForAnswersSent(int timeoutMs = 5000);

  // Pumps output into the emulator until the screen contains text (on one row, or across rows
  // joined by "\n").
  bool WaitForText(std::string_view text, int timeoutMs = 5000);
  // Pumps until no output has come for quietMs.
  bool WaitForQuiet(int quietMs = 200, int timeoutMs = 5000);
  // Pumps until the child ends and its output is drained: its exit status, or 128+signal; -1 on
  // timeout. Later calls return the same status.
  int WaitForExit(int timeoutMs = 10000);
  // Until the child is stopped (Ctrl-Z, SIGSTOP); output is pumped meanwhile.
  bool WaitForStopped(int timeoutMs = 5000);
  // Reads whatever output arrives within waitMs (returns soon after the first of it). For tests
  // that wait on something else (a pipe of their own) while the child draws and asks for the
  // cursor position.
  void Pump(int waitMs);

  // What the screen shows.
  std::string RowText(int row) const;            // trailing blanks trimmed (UTF-8)
  std::string CopiedRowText(int row) const;      // up to the last cell written, blank or not
  std::vector<std::string> ScreenLines() const;  // all rows, trimmed, trailing empty rows dropped
  bool IsBold(int column, int row) const;
  std::string HighlightedRow(int row) const;  // runs of bold cells wrapped in [ ], like
                                              // "[MALE]NY...", trimmed
  // A cell's colour as a palette index (0-7 for the ANSI colours), -1 for the default colour.
  int ForegroundIndex(int column, int row) const;
  int BackgroundIndex(int column, int row) const;
  std::pair<int, int> Cursor() const;  // column, row
  bool CursorVisible() const;
  // Whether the emulator's pen (the attribute later text would get) is the plain default one:
  // no bold, no blink, default colours.
  bool PenIsDefault() const;
  // Every byte the child wrote to the terminal so far, in order.
  const std::string& Output() const { return output_; }

  // The terminal driver's mode.
  const termios& ModeBefore() const { return modeBefore_; }  // before the child started
  termios ModeNow() const;

  pid_t Pid() const { return pid_; }
  // User+system CPU of the child so far (from /proc/PID/stat), for "idle at the prompt" checks.
  double ChildCpuSeconds() const;

 private:
  void Start(const std::vector<std::string>* argv, const std::function<int()>* body);
  // Reads what is there (up to a limit), waiting up to waitMs for the first of it; false when
  // nothing came.
  bool ReadOutput(int waitMs);
  bool ReapLeader(bool wait);
  void Answer(const char* bytes, size_t length);
  void SendDueAnswers();
  static void OnEmulatorOutput(const char* bytes, size_t length, void* session);

  PtyOptions options_;
  std::unique_ptr<VtermScreen> screen_;
  std::string output_;
  bool holding_ = false;
  std::string held_;  // output read while holding, not yet shown
  termios modeBefore_{};
  int master_ = -1;
  bool outputEnded_ = false;  // every slave descriptor is closed and the output drained
  pid_t leader_ = -1;         // the session leader, our own child
  pid_t pid_ = -1;            // the program, in its own process group
  int exitStatus_ = -1;
  int cursorQueries_ = 0;
  struct DelayedAnswer {
    std::chrono::steady_clock::time_point due;
    std::string bytes;
  };
  std::vector<DelayedAnswer> answers_;  // in order of due time
};

// Compares the flags and control characters of two terminal modes.
bool SameMode(const termios& a, const termios& b);
std::string NorvBinary();  // $NORV_BINARY
// Replaces the calling (forked) process with norv and its arguments; ends it with 127 when
// norv cannot be started.
[[noreturn]] void ExecNorv(const std::vector<std::string>& args);

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_PTY_SESSION_H_
