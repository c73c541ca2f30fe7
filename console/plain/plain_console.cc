#include "console/plain/plain_console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/cell_text.h"
#include "io/write_all.h"

namespace norv {

namespace {

// The system's text for `error`. glibc's own description where it has one: the same English
// text as strerror's in a program that never sets a locale, without strerror's message
// catalogue and character-set conversion, which would add about 150 KB to a static program.
const char* ErrorText(int error) {
// (Two #if lines: where there is no glibc, as with mingw, __GLIBC_PREREQ is no macro and the
// preprocessor cannot read it.)
#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 32)
#define NORV_HAS_STRERRORDESC_NP 1
#endif
#endif
#if defined(NORV_HAS_STRERRORDESC_NP)
  const char* text = strerrordesc_np(error);
  return text != nullptr ? text : "Unknown error";
#else
  return std::strerror(error);
#endif
}

// "norv: write error: " and the system's text for `error`, as one line on fd.
void WriteErrorLine(int fd, int error) {
  constexpr std::string_view Lead = "norv: write error: ";
  char line[128];
  std::memcpy(line, Lead.data(), Lead.size());
  size_t size = Lead.size();
  for (const char* text = ErrorText(error); *text != '\0' && size < sizeof line - 1; ++text)
    line[size++] = *text;
  line[size++] = '\n';  // even when a long text was cut
  WriteAll(fd, std::string_view(line, size));
}

constexpr unsigned char C1Lead = 0xC2;

}  // namespace

namespace {

char StaticBuffer[64 * 1024];
bool staticBufferTaken = false;

char* TakeBuffer(std::unique_ptr<char[]>& own, size_t size) {
  if (!staticBufferTaken && size == sizeof StaticBuffer) {
    staticBufferTaken = true;
    return StaticBuffer;
  }
  own = std::make_unique<char[]>(size);
  return own.get();
}

}  // namespace

PlainConsole::PlainConsole(int outFd, int errFd, bool answersOnTheirOwn)
    : outFd_(outFd),
      errFd_(errFd),
      bufferFd_(outFd),
      buffer_(TakeBuffer(ownBuffer_, BufferSize), BufferSize) {
  room_ = buffer_.data();
  roomEnd_ = BufferEnd();
  answersAlone_ = answersOnTheirOwn;
}

PlainConsole::~PlainConsole() {
  if (buffer_.data() == StaticBuffer) staticBufferTaken = false;
}

void PlainConsole::TakeLinesInRoom() {
  row_ = CursorRow();
  column_ = 1;
  linesInRoom_ = 0;
}

void PlainConsole::SetHeld(bool held) {
  // A C2 held back would have to come before a line in the room, so none is lent meanwhile.
  heldC2_ = held;
  roomEnd_ = held ? room_ : BufferEnd();
}

void PlainConsole::WriteText(std::string_view text) {
  Settle();
  // The fast path: a piece of a result line, all printable ASCII, that fits in the buffer.
  if (!heldC2_ && text.size() <= size_t(BufferEnd() - room_) &&
      CopyIfPrintableAscii(room_, text.data(), text.size())) {
    SetUsed(Used() + text.size());
    column_ = static_cast<uint8_t>(std::min<size_t>(column_ + text.size(), 255));
    return;
  }
  Put(text, true);
}

void PlainConsole::NewLine() {
  Settle();
  if (heldC2_ || room_ == BufferEnd()) {
    Put("\n", true);
    return;
  }
  *room_ = '\n';
  SetUsed(Used() + 1);
  column_ = 1;
  if (row_ < Rows) ++row_;
}

char* PlainConsole::MoreLineRoom(size_t size) {
  if (heldC2_ || size > buffer_.size()) return nullptr;
  Settle();
  Drain();
  return room_;
}

void PlainConsole::WriteFailure(std::string_view message) {
  // The results so far go out first, so that "2>&1" shows the message where it happened. A C2
  // still held belongs to the results and waits for their next byte.
  if (outFailed_) return;
  Settle();
  Drain();
  const bool heldC2 = heldC2_;
  SetHeld(false);
  bufferFd_ = errFd_;
  Put(message, false);
  Put("\n", false);
  Drain();
  bufferFd_ = outFd_;
  SetHeld(heldC2);
}

void PlainConsole::Flush() {
  Settle();
  if (heldC2_) PutByte(static_cast<char>(C1Lead));
  SetHeld(false);
  Drain();
}

void PlainConsole::Put(std::string_view text, bool trackCursor) {
  while (!text.empty()) {
    // Nearly all text is printable ASCII: it goes into the buffer as it is, one column a byte.
    // A C2 held back waits for the byte after it, which only the careful path looks at.
    const size_t run = heldC2_ ? 0 : PrintableAsciiRun(text);
    if (run > 0) {
      Append(text.substr(0, run));
      if (trackCursor) column_ = static_cast<uint8_t>(std::min<size_t>(column_ + run, 255));
      text.remove_prefix(run);
    } else {
      PutOther(static_cast<unsigned char>(text[0]), trackCursor);
      text.remove_prefix(1);
    }
  }
}

void PlainConsole::PutOther(unsigned char byte, bool trackCursor) {
  if (heldC2_) {
    SetHeld(false);
    if (byte >= 0x80 && byte <= 0x9F) {
      PutByte('?');  // a C1 control; its column was counted with the C2
      return;
    }
    PutByte(static_cast<char>(C1Lead));
  }
  switch (byte) {
    case '\a':
    case '\b':
    case '\r':
      return;
    case '\n':
      PutByte('\n');
      if (trackCursor) {
        column_ = 1;
        if (row_ < Rows) ++row_;
      }
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) byte = '?';
  if (trackCursor && !IsContinuation(byte) && column_ < 255) ++column_;
  if (byte == C1Lead) {
    SetHeld(true);
  } else {
    PutByte(static_cast<char>(byte));
  }
}

void PlainConsole::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (room_ == BufferEnd()) Drain();
    const size_t n = std::min(bytes.size(), size_t(BufferEnd() - room_));
    std::memcpy(room_, bytes.data(), n);
    SetUsed(Used() + n);
    bytes.remove_prefix(n);
  }
}

void PlainConsole::PutByte(char byte) {
  if (room_ == BufferEnd()) Drain();
  *room_ = byte;
  SetUsed(Used() + 1);
}

void PlainConsole::Drain() {
  const std::string_view bytes(buffer_.data(), Used());
  SetUsed(0);
  if (bufferFd_ != outFd_) {
    WriteAll(bufferFd_, bytes);  // a failure message that cannot be written has nowhere to go
    return;
  }
  if (outFailed_) return;
  const int error = WriteAll(outFd_, bytes);
  if (error == 0) return;
  outFailed_ = true;
  WriteErrorLine(errFd_, error);
  throw OutputFailed{};
}

}  // namespace norv
