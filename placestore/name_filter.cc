#include "placestore/name_filter.h"

namespace norv {

namespace {

// For each character, the packed byte values whose pieces hold it: bit b % 64 of word b / 64.
using Holders = std::array<std::array<uint64_t, 4>, 256>;

void FillHolders(const FragmentTable* fragments, Holders& holders) {
  holders = Holders();
  for (int b = 1; b < 256; ++b) {
    const char single = char(b);
    std::string_view piece(&single, 1);
    if (b >= FirstFragmentCode && b <= LastFragmentCode)
      piece = fragments != nullptr ? (*fragments)[b - FirstFragmentCode] : std::string_view();
    for (char c : piece) holders[uint8_t(c)][b / 64] |= uint64_t(1) << (b % 64);
  }
}

// The compiled list's are worked out once, as it never changes: every query's filter is then a
// few lists walked rather than every piece read. Any other table's are worked out into `own`.
const Holders& HoldersOf(const FragmentTable* fragments, Holders& own) {
  if (fragments != nullptr && fragments == CompiledPlaceData().fragments) {
    static Holders compiled;
    static const bool made = (FillHolders(fragments, compiled), true);
    (void)made;
    return compiled;
  }
  FillHolders(fragments, own);
  return own;
}

}  // namespace

NameFilter::NameFilter(std::string_view query, const FragmentTable* fragments) {
  Holders own;
  const Holders& holders = HoldersOf(fragments, own);
  std::array<uint64_t, 4> given{};  // the characters that have their bit
  int bits = 0;
  for (char c : query) {
    const uint8_t u = uint8_t(c);
    if ((given[u / 64] >> (u % 64) & 1) != 0 || bits == 64) continue;
    given[u / 64] |= uint64_t(1) << (u % 64);
    const uint64_t bit = uint64_t(1) << bits++;
    wanted_ |= bit;
    for (int w = 0; w < 4; ++w)
      for (uint64_t left = holders[u][w]; left != 0; left &= left - 1)
        holds_[w * 64 + __builtin_ctzll(left)] |= bit;
  }
}

}  // namespace norv
