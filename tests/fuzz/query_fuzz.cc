// Arbitrary command-line bytes through the words, the query, the search mode and matching, and
// a whole run over the compiled-in places. The input is split at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/query.h"
#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/support/screen_console.h"
#include "text/buffer_search.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The filters may turn a record away only when the plain search would: a pass over the
// compiled-in places with the name filter asked first finds what the plain search finds in
// every place, and the code filter holds exactly the postcodes whose code text holds the query.
void CheckFilters(std::string_view q) {
  std::vector<std::string> plain, filtered;
  norv::SilentListener listener;
  norv::PlaceCursor all(listener);
  norv::PlaceRecord record;
  norv::ForEachPlace(all, record, [&](const norv::PlaceRecord& r) {
    if (norv::FirstOccurrence(r.name.view(), q) > 0) plain.emplace_back(r.name.view());
    return true;
  });
  const norv::NameFilter filter(q, norv::CompiledPlaceData().fragments);
  norv::PlaceCursor candidates(listener);
  norv::ForEachCandidate(
      candidates, record,
      [&](uint16_t, const uint8_t* packed, size_t size) { return filter.MayHold(packed, size); },
      [&](const norv::PlaceRecord& r) {
        if (norv::FirstOccurrence(r.name.view(), q) > 0) filtered.emplace_back(r.name.view());
        return true;
      });
  Check(filtered == plain);

  const norv::CodeFilter codes(q);
  for (uint32_t postcode = 0; postcode < 10000; ++postcode)
    Check(codes.MayHold(uint16_t(postcode)) ==
          (norv::FirstOccurrence(norv::CodeText(uint16_t(postcode)).view(), q) > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzArguments arguments(data, size);
  const std::vector<const char*>& args = arguments.args();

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
    CheckFilters(q);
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
