/*
 * Turns bytes from the terminal into key codes held in a ring buffer that PopKey empties from the
 * front. Both Poll and WaitForInput ask poll() for readiness before ReadAvailable reads, then feed
 * the decoder byte by byte. The decoder may hold an unfinished escape sequence between calls, so a
 * monotonic deadline decides when ExpireIfDue settles it. Input is taken only while the queue has
 * room for the codes of one more byte.
 */
#include "console/terminal/terminal_keyboard.h"

#include <errno.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "console/terminal/terminal_mode.h"

namespace norv {
long long TerminalKeyboard::NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void TerminalKeyboard::Take(const DecodedKeys& keys) {
  for (int i = 0; i < keys.count; ++i) {
    // Wraps round the ring: with first_ 62 and count_ 3 the code goes to slot 1. There is no
    // overflow check here, so callers must have made sure of Room().
    queue_[(first_ + count_) % Capacity] = keys.codes[i];
    ++count_;
  }
}

bool TerminalKeyboard::ReadAvailable(bool& gotInput) {
  int before = count_;
  uint8_t bytes[32];
  // Sized for the worst case: an empty queue gives 64 / 3 = 21 bytes, whose codes are sure to fit.
  size_t wanted = std::min(sizeof bytes, static_cast<size_t>(Room() / CodesPerByte));
  if (wanted > 0) {
    ssize_t n = read(fd_, bytes, wanted);
    if (n == 0) return false;
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    for (ssize_t i = 0; i < n; ++i) Take(decoder_.Feed(bytes[i]));
    // Each read that leaves a sequence open restarts the Esc wait.
    if (decoder_.Pending()) escDeadlineMs_ = NowMs() + EscWaitMs;
  }
  gotInput = count_ > before;
  return true;
}

bool TerminalKeyboard::ExpireIfDue() {
  if (!decoder_.Pending() || NowMs() < escDeadlineMs_ || Room() < CodesPerByte) return false;
  int before = count_;
  Take(decoder_.Expire());
  return count_ > before;
}

void TerminalKeyboard::Poll() {
  while (Room() >= CodesPerByte) {
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) break;
    bool gotInput = false;
    if (!ReadAvailable(gotInput)) break;
  }
  ExpireIfDue();
}

TerminalKeyboard::Wait TerminalKeyboard::WaitForInput(int timeoutMs) {
  long long deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    if (ExpireIfDue()) return Wait::Input;
    long long now = NowMs();
    if (deadline >= 0 && now >= deadline) return Wait::TimedOut;
    long long wait = deadline < 0 ? -1 : deadline - now;
    // The wake pipe is watched with the terminal: a signal noted after the caller's last look
    // at its flags, even just before this poll, ends the wait.
    pollfd ready[2] = {{fd_, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
    if (Room() < CodesPerByte) {
      // A full queue takes nothing more: the wait is only a wait.
      if (wait < 0) return Wait::TimedOut;
      int r = poll(&ready[1], 1, static_cast<int>(wait));
      if (r > 0) DrainWake();
      return r > 0 || (r < 0 && errno == EINTR) ? Wait::Interrupted : Wait::TimedOut;
    }
    if (decoder_.Pending()) {
      long long escLeft = std::max(0LL, escDeadlineMs_ - now);
      // With 100 ms to wait and 40 left for the sequence, poll sleeps 40; the loop then settles
      // the sequence at its top.
      wait = wait < 0 ? escLeft : std::min(wait, escLeft);
    }
    int r = poll(ready, 2, static_cast<int>(wait));
    if (r < 0) return errno == EINTR ? Wait::Interrupted : Wait::TerminalGone;
    if (r == 0) continue;
    if (ready[1].revents & POLLIN) {
      DrainWake();
      return Wait::Interrupted;
    }
    if (ready[0].revents & POLLIN) {
      bool gotInput = false;
      if (!ReadAvailable(gotInput)) return Wait::TerminalGone;
      // Bytes that complete no key go round again, against the same deadline.
      if (gotInput) return Wait::Input;
    } else {
      return Wait::TerminalGone;  // hung up
    }
  }
}

void TerminalKeyboard::SettleLoneEsc() {
  if (decoder_.LoneEscPending() && Room() >= CodesPerByte) Take(decoder_.Expire());
}

uint8_t TerminalKeyboard::PopKey() {
  uint8_t code = queue_[first_];
  first_ = (first_ + 1) % Capacity;
  --count_;
  return code;
}

void TerminalKeyboard::Discard() {
  first_ = 0;
  count_ = 0;
  decoder_.Reset();
  tcflush(fd_, TCIFLUSH);
}

}  // namespace norv
