// A test on a packed name, before it is unpacked, that rules out most names that cannot hold
// the query: a name holds the query only if its pieces, together, hold every character of it.
// For each packed byte value the filter knows which of the query's characters the byte's
// piece holds; OR-ed over a name's bytes, they must cover all of them. A name that passes may
// still not hold the query (the characters may stand in another order), so the real search
// follows; a name that fails certainly does not.
#ifndef NORV_PLACESTORE_NAME_FILTER_H_
#define NORV_PLACESTORE_NAME_FILTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "placestore/place_reader.h"

namespace norv {

class NameFilter {
 public:
  // Built once per run from the query and the fragment table of the data the pass reads (null
  // reads as a table of empty entries, as the reader reads it).
  NameFilter(std::string_view query, const FragmentTable* fragments);

  // `packed` is a packed name as ForEachCandidate hands it over: at most MostBytes bytes, and
  // 16 bytes readable from its first. REQUIRES: size <= MostBytes.
  static constexpr size_t MostBytes = ClearNameMostBytes;
  static_assert(MostBytes == 15, "the look-ups below take 16 bytes at once");
  bool MayHold(const uint8_t* packed, size_t size) const {
#if defined(__SSE2__)
    // A fixed number of look-ups, without a loop whose end would be mispredicted for nearly
    // every name: the name's bytes are taken 16 at once, with zeros (a terminator, which
    // holds nothing) in place of the bytes after them.
    alignas(16) uint8_t bytes[16];
    _mm_store_si128(
        reinterpret_cast<__m128i*>(bytes),
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed)),
                      _mm_load_si128(reinterpret_cast<const __m128i*>(&FirstBytes[size & 15]))));
    // Left alone, the compiler reads each byte out of the vector by storing it again; this
    // makes it read the bytes stored once.
    asm("" : "+m"(bytes));
    uint64_t held = holds_[bytes[0]] | holds_[bytes[1]] | holds_[bytes[2]] | holds_[bytes[3]] |
                    holds_[bytes[4]] | holds_[bytes[5]] | holds_[bytes[6]] | holds_[bytes[7]];
    if (size > 8) [[unlikely]]
      held |= holds_[bytes[8]] | holds_[bytes[9]] | holds_[bytes[10]] | holds_[bytes[11]] |
              holds_[bytes[12]] | holds_[bytes[13]] | holds_[bytes[14]];
#else
    uint64_t held = 0;
    for (size_t i = 0; i < size; ++i) held |= holds_[packed[i]];
#endif
    return held == wanted_;
  }

 private:
  // One bit for each distinct character of the query, up to 64 of them; characters beyond
  // those are not tested, which only lets more names through.
  uint64_t wanted_ = 0;
  std::array<uint64_t, 256> holds_{};  // by packed byte: the bits of the characters its piece holds

#if defined(__SSE2__)
  // By size: a mask that keeps that many bytes of 16.
  struct alignas(16) ByteMask : std::array<uint8_t, 16> {};
  static constexpr std::array<ByteMask, 16> FirstBytes = [] {
    std::array<ByteMask, 16> masks{};
    for (size_t size = 0; size < 16; ++size)
      for (size_t i = 0; i < size; ++i) masks[size][i] = 0xff;
    return masks;
  }();
#endif
};

}  // namespace norv

#endif  // NORV_PLACESTORE_NAME_FILTER_H_
