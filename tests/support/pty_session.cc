/*
 * Runs a program as the foreground job of a pseudo-terminal and feeds what it draws to a terminal
 * emulator. Start opens the master side and forks a session leader, which forks the program and
 * sends its pid back through a pipe. Output is read in ReadOutput alone, which the waiting calls
 * repeat until their condition or deadline is met. Feeding the emulator can call back into Answer,
 * which types the reply in at once or queues it for a later ReadOutput. The program's end is
 * learnt from the leader's exit status, which repeats the program's own.
 */
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tests/support/vterm_screen.h"

extern char** environ;

namespace norv::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds and stops at 0, so a deadline 0.7 ms away already counts as
// reached, and the result is never negative, which poll() would take as no limit.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point After(int ms) {
  return Clock::now() + std::chrono::milliseconds(ms);
}

// Writes all of bytes to a non-blocking descriptor, waiting for room as needed; onWait runs while
// the descriptor is full (to drain the other direction, so that neither side blocks the other).
void WriteAll(int fd, std::string_view bytes, const std::function<void()>& onWait) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd, POLLOUT, 0};
      // The wait is cut off after 20 ms even without room: the child may itself be stuck writing
      // output, and will read its input only once onWait has drained some.
      poll(&p, 1, 20);
      if (onWait) onWait();
    } else {
      return;  // the child side is gone: nothing is listening any more
    }
  }
}

// The signals whose disposition the child must not inherit from the test process or the
// session leader.
constexpr int ResetSignals[] = {SIGINT,  SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU,  SIGHUP,  SIGTERM,
                                SIGCONT, SIGPIPE, SIGCHLD, SIGALRM, SIGWINCH, SIGUSR1, SIGUSR2};

// Without a "=", find gives npos and the whole entry is the name: "LANG=C" gives "LANG", "TERM"
// gives "TERM".
std::string EnvName(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// Drops the inherited entries that extra names, and TERM in any case, then appends the new ones.
// With extra {"LANG=C", "TERM"}, LANG is replaced, and TERM ends up unset because naming it also
// holds back the default.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> names{"TERM"};
  for (const std::string& entry : extra) names.push_back(EnvName(entry));
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& name : names) replaced = replaced || EnvName(entry) == name;
    if (!replaced) env.push_back(entry);
  }
  bool termGiven = false;
  for (const std::string& entry : extra) termGiven = termGiven || EnvName(entry) == "TERM";
  if (!termGiven) env.push_back("TERM=xterm-256color");
  // A name alone leaves the variable unset.
  for (const std::string& entry : extra)
    if (entry.find('=') != std::string::npos) env.push_back(entry);
  return env;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// exec has used them. The null at the end is what exec takes as the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The program's side of the fork: a process group of its own in the foreground of the terminal,
// the slave as its standard descriptors. Only async-signal-safe calls until exec or body.
[[noreturn]] void RunChild(int slave, bool stdinIsTerminal, const char* workingDirectory,
                           char** envp, char** argv, const std::function<int()>* body) {
  // The leader makes the same call for this process; whichever comes first, the group exists
  // before either side hands it the terminal.
  setpgid(0, 0);
  // Taking the foreground from the background raises SIGTTOU unless it is blocked.
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(slave, getpid());
  // Ignored signals stay ignored across fork and exec, so without this the leader's SIG_IGN would
  // reach the program and Ctrl-C would do nothing. It comes after tcsetpgrp, which still needs
  // SIGTTOU held off.
  for (int sig : ResetSignals) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  // An empty mask, not the old one: exec keeps the mask, and signals blocked in the test process
  // would stay blocked in the program.
  sigprocmask(SIG_SETMASK, &none, nullptr);

  int input = stdinIsTerminal ? slave : open("/dev/null", O_RDONLY);
  dup2(input, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  if (input > 2) close(input);
  if (slave > 2) close(slave);
  if (workingDirectory[0] != '\0' && chdir(workingDirectory) != 0) _exit(127);
  // Set before execvp, which takes both the PATH it searches and the program's environment from
  // here; body sees the same variables through getenv.
  environ = envp;
  // _exit runs none of the exit handlers copied from the test process and flushes no stdio
  // buffers, so body must flush what it prints through stdio.
  if (body != nullptr) _exit((*body)());
  execvp(argv[0], argv);
  _exit(127);
}

// The session leader: owns the terminal as its controlling terminal, starts the program as a
// job and passes on how it ended. Like a shell, it stays out of the terminal's signals.
[[noreturn]] void RunLeader(const char* slavePath, int pidPipe, bool stdinIsTerminal,
                            const char* workingDirectory, char** envp, char** argv,
                            const std::function<int()>* body) {
  // A new session has no controlling terminal yet, which TIOCSCTTY requires of its caller.
  setsid();
  int slave = open(slavePath, O_RDWR);
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(126);
  // SIGTTOU matters for the leader's own tcsetpgrp too: by then the child may have taken the
  // foreground, and the call would stop the leader.
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) signal(sig, SIG_IGN);

  pid_t child = fork();
  if (child == 0) {
    // When body runs there is no exec to make O_CLOEXEC take effect, so the descriptor is closed
    // by hand.
    close(pidPipe);
    RunChild(slave, stdinIsTerminal, workingDirectory, envp, argv, body);
  }
  if (child > 0) {
    setpgid(child, child);
    tcsetpgrp(slave, child);
  }
  (void)!write(pidPipe, &child, sizeof child);
  close(pidPipe);
  // While the leader held the slave open, the master would not report the end of output after the
  // program had closed its own descriptors.
  close(slave);
  if (child < 0) _exit(126);

  int status = 0;
  // Without WUNTRACED a stopped child does not end this wait, so the leader stays until the
  // program really ends.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by SIGINT (2) gives 130, the same as one that exits with 130 itself.
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

PtySession::PtySession(std::vector<std::string> argv, PtyOptions options)
    : options_(std::move(options)) {
  Start(&argv, nullptr);
}

PtySession::PtySession(std::function<int()> body, PtyOptions options)
    : options_(std::move(options)) {
  Start(nullptr, &body);
}

// Exactly one of argv and body is given. When this returns without throwing, the leader has
// reported the program's pid or has failed to start it, which leaves pid_ at -1.
void PtySession::Start(const std::vector<std::string>* argv, const std::function<int()>* body) {
  // O_NOCTTY keeps the terminal from becoming the test's own controlling terminal; O_CLOEXEC keeps
  // the master out of programs started by exec.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  char slavePath[128];
  if (ptsname_r(master_, slavePath, sizeof slavePath) != 0) {
    throw std::runtime_error("no name for the pseudo-terminal");
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  // Set before the fork, so that the program finds the right size at its first look and gets no
  // SIGWINCH for it.
  ioctl(master_, TIOCSWINSZ, &size);
  tcgetattr(master_, &modeBefore_);
  // ReadOutput reads until EAGAIN and WriteAll drains output when the terminal is full; with a
  // blocking descriptor either could hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  // A terminal that reports no size still shows something: the emulator keeps a standard one.
  int columns = options_.screenColumns > 0 ? options_.screenColumns
                : options_.columns > 0     ? options_.columns
                                           : 80;
  int rows = options_.screenRows > 0 ? options_.screenRows : options_.rows > 0 ? options_.rows : 25;
  screen_ = std::make_unique<VtermScreen>(columns, rows, &PtySession::OnEmulatorOutput, this);
  screen_->Feed(options_.before);

  // Everything the children need is prepared before the fork.
  std::vector<std::string> env = ChildEnvironment(options_.env);
  std::vector<char*> envp = CStrings(env);
  std::vector<std::string> args = argv != nullptr ? *argv : std::vector<std::string>{};
  std::vector<char*> argp = CStrings(args);
  int pidPipe[2];
  if (pipe2(pidPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");

  // fork copies unwritten stdio buffers, and a flush in the child would write the test's pending
  // text a second time.
  std::fflush(nullptr);
  leader_ = fork();
  if (leader_ < 0) throw std::runtime_error("fork");
  if (leader_ == 0) {
    close(master_);
    close(pidPipe[0]);
    RunLeader(slavePath, pidPipe[1], options_.stdinIsTerminal, options_.workingDirectory.c_str(),
              envp.data(), argp.data(), body);
  }
  // With this end still open here, the read below would never see end of file if the leader exits
  // before it writes a pid.
  close(pidPipe[1]);
  pid_t child = -1;
  ssize_t n;
  // The leader writes only after giving the child the foreground, so a key such as Ctrl-C sent
  // right after construction already goes to the child's group.
  while ((n = read(pidPipe[0], &child, sizeof child)) < 0 && errno == EINTR) {
  }
  close(pidPipe[0]);
  pid_ = n == sizeof child ? child : -1;
}

PtySession::~PtySession() {
  // Once the leader has been reaped, both pids may belong to other processes, so nothing is killed
  // then. SIGKILL also ends a program that is stopped.
  if (leader_ > 0) {
    if (pid_ > 0) kill(pid_, SIGKILL);
    kill(leader_, SIGKILL);
    ReapLeader(true);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::OnEmulatorOutput(const char* bytes, size_t length, void* session) {
  static_cast<PtySession*>(session)->Answer(bytes, length);
}

void PtySession::Answer(const char* bytes, size_t length) {
  std::string_view answer(bytes, length);
  // A query is counted by the emulator's reply, such as ESC [ 5 ; 1 R, even if that reply is then
  // withheld. Queries in held output count only once it is released.
  if (answer.size() > 2 && answer.back() == 'R') ++cursorQueries_;
  if (!options_.answerCursorQuery || master_ < 0) return;
  if (options_.answerDelayMs == 0 && !options_.splitAnswer) {
    // Called from inside the emulator: wait for room, but read nothing back meanwhile.
    WriteAll(master_, answer, nullptr);
    return;
  }
  auto due = After(options_.answerDelayMs);
  if (options_.splitAnswer) {
    // The six bytes of ESC [ 5 ; 1 R become ESC [ 5 and ; 1 R, so the program has to join an
    // answer from two reads.
    size_t half = answer.size() / 2;
    answers_.push_back({due, std::string(answer.substr(0, half))});
    answers_.push_back({due + std::chrono::milliseconds(50), std::string(answer.substr(half))});
  } else {
    answers_.push_back({due, std::string(answer)});
  }
}

void PtySession::SendDueAnswers() {
  // Only the front is looked at, so a later answer cannot slip between the two halves of a split
  // one, even if it falls due first.
  while (!answers_.empty() && answers_.front().due <= Clock::now()) {
    WriteAll(master_, answers_.front().bytes, nullptr);
    answers_.erase(answers_.begin());
  }
}

bool PtySession::WaitForAnswersSent(int timeoutMs) {
  auto deadline = After(timeoutMs);
  while (!answers_.empty()) {
    if (MillisecondsLeft(deadline) == 0) return false;
    ReadOutput(std::min(10, MillisecondsLeft(deadline)));
  }
  return true;
}

void PtySession::Resize(int columns, int rows) {
  screen_->Resize(columns, rows);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // Linux sends SIGWINCH only when the size really changes; setting the same size again signals
  // nothing.
  ioctl(master_, TIOCSWINSZ, &size);
}

int PtySession::Columns() const {
  return screen_->Columns();
}
int PtySession::Rows() const {
  return screen_->Rows();
}

void PtySession::HoldOutput() {
  holding_ = true;
}

void PtySession::ReleaseOutput() {
  holding_ = false;
  // Queries in the held bytes reach Answer only now, so answerDelayMs counts from the release.
  screen_->Feed(held_);
  held_.clear();
}

void PtySession::ShowOnScreen(std::string_view bytes) {
  screen_->Feed(bytes);
}

void PtySession::Send(std::string_view bytes) {
  WriteAll(master_, bytes, [this] { ReadOutput(0); });
}

bool PtySession::ReadOutput(int waitMs) {
  SendDueAnswers();
  // Wakes up in time for the next answer: asked to wait 50 ms with one due in 20, it waits 20. So
  // false can come before waitMs is over, and callers keep their own deadline.
  if (!answers_.empty()) {
    int untilDue = MillisecondsLeft(answers_.front().due);
    waitMs = waitMs < 0 ? untilDue : std::min(waitMs, untilDue);
  }
  if (outputEnded_) {
    // Nobody reads the answers any more, but they are still typed in, as a terminal would.
    if (!answers_.empty() && waitMs > 0) usleep(static_cast<useconds_t>(waitMs) * 1000);
    SendDueAnswers();
    return false;
  }
  pollfd p{master_, POLLIN, 0};
  int ready;
  while ((ready = poll(&p, 1, waitMs)) < 0 && errno == EINTR) {
  }
  // A hang-up also makes poll() return a ready descriptor, and the read below then finds EIO and
  // marks the end.
  if (ready <= 0) return false;
  bool any = false;
  char buffer[4096];
  // Bounded, so that a child drawing without pause cannot keep the test from its other waits.
  for (int reads = 0; reads < 16; ++reads) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      any = true;
      output_.append(buffer, static_cast<size_t>(n));
      if (holding_) {
        held_.append(buffer, static_cast<size_t>(n));
      } else {
        screen_->Feed(std::string_view(buffer, static_cast<size_t>(n)));
      }
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN: drained for now. EIO: every slave descriptor is closed, all output read.
      if (n == 0 || errno == EIO) outputEnded_ = true;
      return any;
    }
  }
  return any;
}

void PtySession::Pump(int waitMs) {
  ReadOutput(waitMs);
}

// leader_ is -1 before the start, positive while the leader is unreaped and 0 afterwards. At 0
// this returns true again without waiting, so exitStatus_ can be asked for repeatedly.
bool PtySession::ReapLeader(bool wait) {
  if (leader_ <= 0) return leader_ == 0;
  int status = 0;
  pid_t r;
  while ((r = waitpid(leader_, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r != leader_) return false;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  leader_ = 0;
  return true;
}

// The screen is searched before any reading, so text left from earlier matches at once; a test
// waiting for a redraw needs text that was not there before.
bool PtySession::WaitForText(std::string_view text, int timeoutMs) {
  auto deadline = After(timeoutMs);
  for (;;) {
    std::string joined;
    for (int row = 1; row <= screen_->Rows(); ++row) {
      std::string line = screen_->RowText(row);
      if (line.find(text) != std::string::npos) return true;
      joined += line + "\n";
    }
    if (joined.find(text) != std::string::npos) return true;
    // Checked after the search, so that the last output read still counts.
    if (outputEnded_ || MillisecondsLeft(deadline) == 0) return false;
    ReadOutput(std::min(50, MillisecondsLeft(deadline)));
  }
}

bool PtySession::WaitForQuiet(int quietMs, int timeoutMs) {
  auto deadline = After(timeoutMs);
  auto quietUntil = After(quietMs);
  for (;;) {
    if (outputEnded_) return true;
    int quietLeft = MillisecondsLeft(quietUntil);
    if (quietLeft == 0) return true;
    if (MillisecondsLeft(deadline) == 0) return false;
    // Each arrival restarts the quiet period: with quietMs 200 and output at 150 ms, the wait
    // lasts until at least 350 ms.
    if (ReadOutput(std::min(quietLeft, MillisecondsLeft(deadline)))) quietUntil = After(quietMs);
  }
}

int PtySession::WaitForExit(int timeoutMs) {
  auto deadline = After(timeoutMs);
  for (;;) {
    if (ReapLeader(false)) {
      // Drained when the slave side is closed; if something else still holds it open, when it
      // has been quiet for a while.
      while (ReadOutput(50)) {
      }
      return exitStatus_;
    }
    // A timeout leaves the child running, and a later call can go on waiting for it.
    if (MillisecondsLeft(deadline) == 0) return -1;
    // Reading goes on during the wait, since a child blocked on a full terminal would never reach
    // its end.
    if (!ReadOutput(std::min(10, MillisecondsLeft(deadline)))) {
      // Output has ended or paused; the leader's end is not something poll() can see.
      if (outputEnded_) usleep(2000);
    }
  }
}

bool PtySession::WaitForStopped(int timeoutMs) {
  auto deadline = After(timeoutMs);
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The line looks like "1234 (name) T 1 ...". The name may itself hold blanks or parentheses,
    // so the last ")" is the one to count from, and the state letter is two places on.
    size_t nameEnd = text.rfind(')');
    if (nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] == 'T') {
      return true;
    }
    if (MillisecondsLeft(deadline) == 0) return false;
    if (!ReadOutput(10) && outputEnded_) usleep(2000);
  }
}

std::string PtySession::RowText(int row) const {
  return screen_->RowText(row);
}
std::string PtySession::CopiedRowText(int row) const {
  return screen_->CopiedRowText(row);
}
std::vector<std::string> PtySession::ScreenLines() const {
  return screen_->Lines();
}
bool PtySession::IsBold(int column, int row) const {
  return screen_->IsBold(column, row);
}
std::string PtySession::HighlightedRow(int row) const {
  return screen_->HighlightedRow(row);
}
int PtySession::ForegroundIndex(int column, int row) const {
  return screen_->ForegroundIndex(column, row);
}
int PtySession::BackgroundIndex(int column, int row) const {
  return screen_->BackgroundIndex(column, row);
}
std::pair<int, int> PtySession::Cursor() const {
  return screen_->Cursor();
}
bool PtySession::CursorVisible() const {
  return screen_->CursorVisible();
}
bool PtySession::PenIsDefault() const {
  return screen_->PenIsDefault();
}

termios PtySession::ModeNow() const {
  // Asked through the master, as the test keeps no slave descriptor; on Linux this gives the mode
  // the program sets on its side.
  termios mode{};
  tcgetattr(master_, &mode);
  return mode;
}

// The counts are in clock ticks: at 100 ticks a second, utime 12 and stime 3 give 0.15. Gives -1
// when the stat file cannot be read, as after the process is gone.
double PtySession::ChildCpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  // After the command name: state is field 3, utime and stime are fields 14 and 15.
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string field;
  double ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Goes member by member, since a memcmp of the whole structure would also compare padding bytes.
bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// An unset variable gives an empty path, which execv cannot start, so ExecNorv then ends with 127.
std::string NorvBinary() {
  const char* path = std::getenv("NORV_BINARY");
  return path != nullptr ? path : "";
}

void ExecNorv(const std::vector<std::string>& args) {
  std::vector<std::string> argv{NorvBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  // execv takes the path as it stands, without a PATH search, and passes on the current environ,
  // which inside a session's body is the one RunChild set.
  execv(pointers[0], pointers.data());
  _exit(127);
}

}  // namespace norv::testing
