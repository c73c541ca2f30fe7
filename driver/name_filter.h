// A test on a packed name, before it is unpacked, that rules out most names that cannot hold
// the query: a name holds the query only if its pieces, together, hold every character of it.
// For each packed byte value the filter knows which of the query's characters the byte's
// piece holds; OR-ed over a name's bytes, they must cover all of them. A name that passes may
// still not hold the query (the characters may stand in another order), so the real search
// follows; a name that fails certainly does not.
#ifndef NORV_DRIVER_NAME_FILTER_H_
#define NORV_DRIVER_NAME_FILTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "placestore/place_data.h"

namespace norv {

class NameFilter {
 public:
  // Built once per run from the query and the fragment table of the data the pass reads (null
  // reads as a table of empty entries, as the reader reads it).
  NameFilter(std::string_view query, const FragmentTable* fragments);

  bool MayHold(const uint8_t* packed, size_t size) const {
    uint64_t held = 0;
    for (size_t i = 0; i < size; ++i) held |= holds_[packed[i]];
    return held == wanted_;
  }

 private:
  // One bit for each distinct character of the query, up to 64 of them; characters beyond
  // those are not tested, which only lets more names through.
  uint64_t wanted_ = 0;
  std::array<uint64_t, 256> holds_{};  // by packed byte: the bits of the characters its piece holds
};

}  // namespace norv

#endif  // NORV_DRIVER_NAME_FILTER_H_
