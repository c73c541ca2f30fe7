#include "console/plain/plain_console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/cell_text.h"
#include "io/write_all.h"
#ifdef _WIN32
#include <string>

#include "console/plain/output_code_page.h"
#endif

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

void PlainConsole::WriteText(std::string_view text) {
  Settle();
  // The fast path: a piece of a result line, all printable ASCII, that fits in the buffer.
  if (text.size() <= size_t(BufferEnd() - room_) &&
      CopyIfPrintableAscii(room_, text.data(), text.size())) {
    room_ += text.size();
    column_ = static_cast<uint8_t>(std::min<size_t>(column_ + text.size(), 255));
    return;
  }
  Put(text, true);
}

void PlainConsole::NewLine() {
  Settle();
  if (room_ == BufferEnd()) {
    Put("\n", true);
    return;
  }
  *room_++ = '\n';
  column_ = 1;
  if (row_ < Rows) ++row_;
}

char* PlainConsole::MoreLineRoom(size_t size) {
  if (size > buffer_.size()) return nullptr;
  Settle();
  Drain();
  return room_;
}

void PlainConsole::WriteFailure(std::string_view message) {
  // The results so far go out first, so that "2>&1" shows the message where it happened.
  if (outFailed_) return;
  Settle();
  Drain();
  bufferFd_ = errFd_;
  Put(message, false);
  Put("\n", false);
  Drain();
  bufferFd_ = outFd_;
}

void PlainConsole::Flush() {
  Settle();
  Drain();
}

void PlainConsole::Put(std::string_view text, bool trackCursor) {
  while (!text.empty()) {
    // Nearly all text is printable ASCII: it goes into the buffer as it is, one column a byte.
    const size_t run = PrintableAsciiRun(text);
    if (run > 0) {
      Append(text.substr(0, run));
      if (trackCursor) column_ = static_cast<uint8_t>(std::min<size_t>(column_ + run, 255));
      text.remove_prefix(run);
    } else {
      text.remove_prefix(PutOther(text, trackCursor));
    }
  }
}

size_t PlainConsole::PutOther(std::string_view text, bool trackCursor) {
  const unsigned char byte = static_cast<unsigned char>(text[0]);
  switch (byte) {
    case '\a':
    case '\b':
    case '\r':
      return 1;
    case '\n':
      PutByte('\n');
      if (trackCursor) {
        column_ = 1;
        if (row_ < Rows) ++row_;
      }
      return 1;
    default:
      break;
  }
  if (trackCursor && column_ < 255) ++column_;
  // A character is written as its bytes only when it is well-formed UTF-8 and no C1 control, so
  // that no byte 0x80 to 0x9F can act as one on a terminal in 8-bit mode, and no bytes around a
  // dropped control can join into one.
  const Utf8Character character = DecodeUtf8(text);
  if (character.length == 0 || character.code <= 0x9F) {
    PutByte('?');
    return character.length == 0 ? 1 : character.length;
  }
  Append(text.substr(0, character.length));
  return character.length;
}

void PlainConsole::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (room_ == BufferEnd()) Drain();
    const size_t n = std::min(bytes.size(), size_t(BufferEnd() - room_));
    std::memcpy(room_, bytes.data(), n);
    room_ += n;
    bytes.remove_prefix(n);
  }
}

void PlainConsole::PutByte(char byte) {
  if (room_ == BufferEnd()) Drain();
  *room_++ = byte;
}

void PlainConsole::Drain() {
  std::string_view bytes(buffer_.data(), Used());
  room_ = buffer_.data();
#ifdef _WIN32
  // Text with more than ASCII in it goes out in the output code page (output_code_page.h); a
  // character cut short at the buffer's end goes to its start, for the rest of it.
  std::string converted;
  if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
    const size_t taken = AppendInOutputCodePage(bytes, converted);
    const size_t cut = bytes.size() - taken;
    std::memmove(buffer_.data(), bytes.data() + taken, cut);
    room_ = buffer_.data() + cut;
    bytes = converted;
  }
#endif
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
