#include "placestore/code_filter.h"

namespace norv {

// The code text of a postcode below 10000 is its four digits, so it holds a query only if the
// query is 1 to 4 digits, standing at one of the 5 - L positions: for each, every choice of the
// other digits is one postcode. That is at most 4000 postcodes, set directly.
CodeFilter::CodeFilter(std::string_view query) {
  const size_t length = query.size();
  if (length == 0 || length > 4) return;
  uint32_t value = 0;
  for (char c : query) {
    if (c < '0' || c > '9') return;
    value = value * 10 + uint32_t(c - '0');
  }
  constexpr uint32_t Powers[] = {1, 10, 100, 1000, 10000};
  for (size_t before = 0; before + length <= 4; ++before) {
    const size_t after = 4 - length - before;
    for (uint32_t head = 0; head < Powers[before]; ++head)
      for (uint32_t tail = 0; tail < Powers[after]; ++tail)
        codes_[(head * Powers[length] + value) * Powers[after] + tail] = true;
  }
}

}  // namespace norv
