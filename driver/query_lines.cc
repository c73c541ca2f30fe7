#include "driver/query_lines.h"

#include <cstring>

#include "io/read_some.h"

namespace norv {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// What a long line keeps of its words: the query's characters, and the one after them, which
// says whether the query's cut falls inside a UTF-8 character.
constexpr size_t Kept = MaxTextLength + 1;

// Windows' end of typed input is Ctrl-Z at the start of a line, then Enter; the C runtime ends
// a file there, but hands a console's Ctrl-Z on as a character. Elsewhere it is a byte like
// any other code up to 32.
bool EndsInput(std::string_view line) {
#ifdef _WIN32
  return !line.empty() && line[0] == '\x1A';
#else
  (void)line;
  return false;
#endif
}

}  // namespace

bool QueryLines::Next(Query& query) {
  for (;;) {
    if (dropping_) DropToLineEnd();
    const char* const held = buffer_ + start_;
    if (const void* lf = std::memchr(held, '\n', end_ - start_)) {
      const size_t lineEnd = size_t(static_cast<const char*>(lf) - buffer_);
      const std::string_view text = LineText(start_, lineEnd);
      if (EndsInput(text)) return false;
      ++line_;
      query = QueryOfText(text);
      start_ = lineEnd + 1;
      if (!query.empty()) return true;
    } else if (ended_) {
      if (start_ == end_) return false;
      ++line_;
      query = QueryOfText(LineText(start_, end_));
      start_ = end_;
      return !query.empty();
    } else {
      MakeRoom();
      Fill();
    }
  }
}

inline std::string_view QueryLines::LineText(size_t begin, size_t end) {
  std::string_view text(buffer_ + begin, end - begin);
  if (!markChecked_) {
    markChecked_ = true;
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  }
  return text;
}

inline void QueryLines::MakeRoom() {
  if (start_ > 0) {
    std::memmove(buffer_, buffer_ + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (end_ < BufferSize) return;
  // A line that fills the buffer: the command line's query is its words joined by single
  // blanks and cut, so the line's words with single blanks between them read as it does. And
  // once they fill a query and one more, the rest of the line cannot change it: it is dropped
  // as it comes.
  const std::string_view text = LineText(0, end_);
  size_t kept = 0;
  bool afterWord = false;
  for (char c : text) {
    if (IsWordChar(c)) {
      buffer_[kept++] = c;
      afterWord = true;
    } else if (afterWord) {
      buffer_[kept++] = ' ';
      afterWord = false;
    }
  }
  end_ = kept;
  if (kept > Kept) {
    end_ = Kept;
    dropping_ = true;
  }
}

inline void QueryLines::DropToLineEnd() {
  const size_t from = Kept;
  const void* lf = std::memchr(buffer_ + from, '\n', end_ - from);
  if (lf == nullptr) {
    end_ = from;
    return;
  }
  const size_t at = size_t(static_cast<const char*>(lf) - buffer_);
  std::memmove(buffer_ + from, buffer_ + at, end_ - at);
  end_ -= at - from;
  dropping_ = false;
}

inline void QueryLines::Fill() {
  const long got = ReadSome(fd_, buffer_ + end_, BufferSize - end_);
  if (got > 0) {
    end_ += size_t(got);
    return;
  }
  ended_ = true;
  failed_ = got < 0;
}

}  // namespace norv
