#include "placestore/name_filter.h"

#include "placestore/letter_sets.h"

namespace norv {

namespace {

// For each character, the packed byte values whose pieces hold it: bit b % 64 of word b / 64.
using Holders = std::array<std::array<uint64_t, 4>, 256>;

// The piece of packed byte `b`: a fragment of the table (none where the list has no table),
// or the character itself.
std::string_view PieceOf(int b, const char& single, const FragmentTable* fragments) {
  if (b >= FirstFragmentCode && b <= LastFragmentCode)
    return fragments != nullptr ? (*fragments)[b - FirstFragmentCode] : std::string_view();
  return std::string_view(&single, 1);
}

// The compiled list's, where the run keeps what it works out of that list (a run of many
// queries): worked out once, as the list never changes, every query's filter is then a few
// bytes walked for each of its characters rather than every piece read. Else null.
const Holders* KeptHolders(const FragmentTable* fragments) {
  if (fragments == nullptr || fragments != CompiledPlaceData().fragments ||
      !LetterSetsKeptThroughTheRun())
    return nullptr;
  static Holders holders;
  static const bool made = [&] {
    for (int b = 1; b < 256; ++b) {
      const char single = char(b);
      for (char c : PieceOf(b, single, fragments))
        holders[uint8_t(c)][b / 64] |= uint64_t(1) << (b % 64);
    }
    return true;
  }();
  (void)made;
  return &holders;
}

}  // namespace

NameFilter::NameFilter(std::string_view query, const FragmentTable* fragments) {
  const Holders* const kept = KeptHolders(fragments);
  std::array<uint64_t, 256> bitOf{};  // by character: its bit, or 0 when it has none
  int bits = 0;
  for (char c : query) {
    uint64_t& bit = bitOf[uint8_t(c)];
    if (bit != 0 || bits == 64) continue;
    bit = uint64_t(1) << bits++;
    wanted_ |= bit;
    if (kept != nullptr)
      for (int w = 0; w < 4; ++w)
        for (uint64_t left = (*kept)[uint8_t(c)][w]; left != 0; left &= left - 1)
          holds_[w * 64 + __builtin_ctzll(left)] |= bit;
  }
  if (kept != nullptr) return;
  for (int b = 1; b < 256; ++b) {
    const char single = char(b);
    for (char c : PieceOf(b, single, fragments)) holds_[b] |= bitOf[uint8_t(c)];
  }
}

}  // namespace norv
