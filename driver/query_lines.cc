#include "driver/query_lines.h"

#include <cstring>

#include "io/read_some.h"

namespace norv {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool QueryLines::Next(Query& query) {
  for (;;) {
    const char* const held = buffer_ + start_;
    if (const void* lf = std::memchr(held, '\n', end_ - start_)) {
      const size_t lineEnd = size_t(static_cast<const char*>(lf) - buffer_);
      ++line_;
      query = QueryOfText(LineText(start_, lineEnd));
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

std::string_view QueryLines::LineText(size_t begin, size_t end) {
  std::string_view text(buffer_ + begin, end - begin);
  if (!markChecked_) {
    markChecked_ = true;
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  }
  return text;
}

void QueryLines::MakeRoom() {
  if (start_ > 0) {
    std::memmove(buffer_, buffer_ + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (end_ < BufferSize) return;
  // A line that fills the buffer: what it has so far stands for itself as its query, which is
  // all that the command line would keep of it, and a blank after it where it ends between
  // words, so that the rest of the line reads on as it would have.
  const bool inWord = IsWordChar(buffer_[end_ - 1]);
  const Query sofar = QueryOfText(LineText(0, end_));
  std::memcpy(buffer_, sofar.view().data(), sofar.size());
  end_ = sofar.size();
  if (!inWord) buffer_[end_++] = ' ';
}

void QueryLines::Fill() {
  const long got = ReadSome(fd_, buffer_ + end_, BufferSize - end_);
  if (got > 0) {
    end_ += size_t(got);
    return;
  }
  ended_ = true;
  failed_ = got < 0;
}

}  // namespace norv
