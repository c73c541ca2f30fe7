// The queries of a list, one a line, as real files and terminals give them: lines that end in
// LF or CR LF (a CR, like every code up to 32, separates words), a UTF-8 byte-order mark at
// the start, blank lines, lines of any length, bytes that are no UTF-8, and a last line with no
// line end. Each line is read as the command line reads its words (QueryOfText): a line too
// long for a query is cut as the command line cuts it, bytes that are no UTF-8 go into the
// query as they are. A line with no word is skipped, but counted. On Windows a line that
// begins with Ctrl-Z ends the input, as the console's programs take it.
#ifndef NORV_DRIVER_QUERY_LINES_H_
#define NORV_DRIVER_QUERY_LINES_H_

#include <cstddef>

#include "driver/query.h"

namespace norv {

class QueryLines {
 public:
  // Reads from fd, which stays open; reads as much as there is at a time, so that a line typed
  // at a terminal is answered as soon as it is entered.
  explicit QueryLines(int fd) : fd_(fd) {}

  // Reads on to the next line that holds a word, and gives its query; false at the end of the
  // input, or when a read failed (ReadFailed).
  bool Next(Query& query);
  // The number of the line last given, counted from 1, blank lines included.
  size_t LineNumber() const { return line_; }
  bool ReadFailed() const { return failed_; }

  static constexpr size_t BufferSize = 16 * 1024;

 private:
  // The text of the line [begin, end) of the buffer, without the byte-order mark of line 1.
  std::string_view LineText(size_t begin, size_t end);
  // Makes room at the end of the buffer for more of a line that has no end in it yet.
  void MakeRoom();
  // Drops what follows the query kept of a long line, up to its line end.
  void DropToLineEnd();
  void Fill();

  int fd_;
  size_t line_ = 0;
  bool failed_ = false;
  bool ended_ = false;
  bool markChecked_ = false;
  bool dropping_ = false;
  // The bytes read and not yet used: [start_, end_).
  size_t start_ = 0;
  size_t end_ = 0;
  char buffer_[BufferSize];
};

}  // namespace norv

#endif  // NORV_DRIVER_QUERY_LINES_H_
