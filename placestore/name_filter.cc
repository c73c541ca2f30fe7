#include "placestore/name_filter.h"

namespace norv {

NameFilter::NameFilter(std::string_view query, const FragmentTable* fragments) {
  std::array<uint64_t, 256> bitOf{};  // by character: its bit, or 0 when it has none
  int bits = 0;
  for (char c : query) {
    uint64_t& bit = bitOf[uint8_t(c)];
    if (bit != 0 || bits == 64) continue;
    bit = uint64_t(1) << bits++;
    wanted_ |= bit;
  }
  for (int b = 1; b < 256; ++b) {
    const char single = char(b);
    std::string_view piece(&single, 1);
    if (b >= FirstFragmentCode && b <= LastFragmentCode)
      piece = fragments != nullptr ? (*fragments)[b - FirstFragmentCode] : std::string_view();
    for (char c : piece) holds_[b] |= bitOf[uint8_t(c)];
  }
}

}  // namespace norv
