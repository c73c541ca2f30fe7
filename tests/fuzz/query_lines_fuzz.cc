// Arbitrary input through the list of queries' line reader: the lines it gives, with their
// numbers, are those of the input split at its line feeds (the byte-order mark of the first
// left out), each read by the command line's rule, whatever falls where its buffer fills. So
// that short inputs make lines longer than the buffer, a byte 1 stands for 5,000 blanks and a
// byte 2 for 5,000 letters.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "driver/query_lines.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Expand(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 1) {
      text.append(5000, ' ');
    } else if (data[i] == 2) {
      text.append(5000, 'q');
    } else {
      text += char(data[i]);
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Expand(data, size);
  std::vector<std::pair<size_t, std::string>> expected;
  size_t number = 0;
  for (size_t start = 0; start < input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string_view line(input.data() + start, end - start);
    if (start == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    ++number;
    const norv::Query query = norv::QueryOfText(line);
    if (!query.empty()) expected.emplace_back(number, std::string(query.view()));
    start = end + 1;
  }

  const int fd = memfd_create("queries", 0);
  Check(fd >= 0);
  Check(write(fd, input.data(), input.size()) == ssize_t(input.size()));
  Check(lseek(fd, 0, SEEK_SET) == 0);
  norv::QueryLines lines(fd);
  std::vector<std::pair<size_t, std::string>> got;
  norv::Query query;
  while (lines.Next(query)) got.emplace_back(lines.LineNumber(), std::string(query.view()));
  Check(!lines.ReadFailed());
  Check(got == expected);
  close(fd);
  return 0;
}
