// Arbitrary command-line bytes through the words, the query, the search mode and matching, and
// a whole run over the compiled-in places. The input is split at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen_console.h"
#include "driver/driver.h"
#include "driver/buffer_search.h"
#include "driver/query.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += char(data[i]);
    }
  }
  std::vector<const char*> args;
  for (const std::string& w : words) args.push_back(w.c_str());

  const norv::Query query = norv::BuildQuery(args);
  std::string_view q = query.view();
  Check(q.size() <= 255);
  Check(q.empty() == !norv::HasWords(args));
  for (size_t i = 0; i < q.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(q[i]);
    Check(!(c >= 'a' && c <= 'z'));
    Check(c > 32 || (c == ' ' && i > 0 && i + 1 < q.size() && q[i - 1] != ' '));
  }

  // Matching the query against itself and against a buffer of its own bytes.
  if (!q.empty()) {
    char buffer[40] = {};
    size_t length = q.size() < sizeof buffer ? q.size() : sizeof buffer;
    for (size_t i = 0; i < length; ++i) buffer[i] = q[i];
    Check(norv::FirstOccurrence(q, q) == 1);
    Check(norv::BufferSearch(q).FirstOccurrence(buffer, length) ==
          norv::FirstOccurrence(std::string_view(buffer, length), q));
  }

  // A whole run, unless it would write data.txt. Without anyone looking there is no prompt.
  if (norv::ChooseSearchMode(q) != norv::SearchMode::ExportAll) {
    norv::ScreenConsole screen;
    screen.SetInteractive(false);
    uint8_t attribute = screen.TextAttribute();
    Check(norv::RunNorv(args, screen) == 0);
    Check(screen.TextAttribute() == attribute);
  }
  return 0;
}
