// The common case of ReadPlace, inline: a record that lies clear of its block's end. Its header
// and the first byte of its name lie below the block's tail limit, so the header is taken as one
// 3-byte copy and the name may be read by the fast loop, with no test of the block's end; the
// data rules promise that such a name ends in its block, and a 16-byte look ahead for its
// terminator makes sure of it. Everything else takes the general, guarded reading in
// place_reader.cc, which gives the same result for every record.
#ifndef NORV_PLACESTORE_PLACE_READER_INLINE_H_
#define NORV_PLACESTORE_PLACE_READER_INLINE_H_

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "placestore/place_reader.h"

namespace norv {
namespace reader_internal {

// The stored header (postcode low byte, high byte, state number) is, on a little-endian
// machine, exactly the first three bytes of a PlaceRecord, and the name's length is the fourth.
inline constexpr bool HeaderMatchesRecord =
    std::endian::native == std::endian::little && offsetof(PlaceRecord, postcode) == 0 &&
    offsetof(PlaceRecord, state) == 2 && offsetof(PlaceRecord, name) == 3 &&
    offsetof(PlaceName, length) == 0;

// How far ahead the fast name loop looks for a name's terminator before it starts. A name
// that starts below the tail limit has at least TailMargin + 1 bytes of its block ahead of it.
inline constexpr int TerminatorProbe = 16;
static_assert(TerminatorProbe <= TailMargin + 1);

// A name the fast loop takes has at most this many pieces, and the name buffer holds whatever
// copying each of them as a whole slot can write, so the loop checks no length per piece.
inline constexpr size_t FastLoopMostPieces = TerminatorProbe - 1;
static_assert(FastLoopMostPieces * MaxFragmentLength + sizeof(PieceSlot) <= NameBufferSize);

bool ReadPlaceCarefully(PlaceCursor& cursor, PlaceRecord& record);

// The offset from `first` of the first 0 among the TerminatorProbe bytes there, or -1.
inline int TerminatorOffset(const uint8_t* first) {
#if defined(__SSE2__)
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
  unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  return zeros == 0 ? -1 : __builtin_ctz(zeros);
#else
  for (int i = 0; i < TerminatorProbe; ++i)
    if (first[i] == 0) return i;
  return -1;
#endif
}

// The PieceTable reached through a table of its slots' addresses: one load finds a byte's slot,
// where indexing the PieceTable takes a shift and an add. Worth building for a whole pass.
class SlotAddresses {
 public:
  explicit SlotAddresses(const PieceTable& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) slots_[i] = &pieces[i];
  }
  const PieceSlot& operator[](uint8_t byte) const { return *slots_[byte]; }

 private:
  std::array<const PieceSlot*, 256> slots_;
};

// The `count` (1 to FastLoopMostPieces) pieces of a packed name from `p`, each copied as a
// whole slot found in `pieces` (a PieceTable or SlotAddresses). The copies are written out once,
// one after the other, and the count picks where to enter them, so that a name costs one jump
// and no loop test per piece.
template <typename Slots>
inline void UnpackPieces(const uint8_t* p, size_t count, PlaceName& name, const Slots& pieces) {
  // An offset into the buffer rather than a pointer: it starts at 0 with no setup, ends as the
  // length, and each copy's address is the buffer's plus it.
  size_t length = 0;
  auto copy = [&length, &name, &pieces](uint8_t byte) {
    const PieceSlot& slot = pieces[byte];
    std::memcpy(name.chars + length, &slot, sizeof slot);
    length += slot.length;
  };
  // Every name has a first piece, and it goes to the start of the buffer: copied before the
  // jump, it leaves the entry points no setup of their own. The rest are taken from `end` back,
  // so that each entry point goes on to the name's last piece.
  copy(p[0]);
  const uint8_t* const end = p + count;
  // Counts run from 1 to 15, so the mask changes none; it only lets the compiler see that the
  // jump needs no range check.
  static_assert(FastLoopMostPieces == 15, "one case per possible count");
  assert(count >= 1 && count <= FastLoopMostPieces);
  switch (count & 15) {
    case 15:
      copy(end[-14]);
      [[fallthrough]];
    case 14:
      copy(end[-13]);
      [[fallthrough]];
    case 13:
      copy(end[-12]);
      [[fallthrough]];
    case 12:
      copy(end[-11]);
      [[fallthrough]];
    case 11:
      copy(end[-10]);
      [[fallthrough]];
    case 10:
      copy(end[-9]);
      [[fallthrough]];
    case 9:
      copy(end[-8]);
      [[fallthrough]];
    case 8:
      copy(end[-7]);
      [[fallthrough]];
    case 7:
      copy(end[-6]);
      [[fallthrough]];
    case 6:
      copy(end[-5]);
      [[fallthrough]];
    case 5:
      copy(end[-4]);
      [[fallthrough]];
    case 4:
      copy(end[-3]);
      [[fallthrough]];
    case 3:
      copy(end[-2]);
      [[fallthrough]];
    case 2:
      copy(end[-1]);
      break;
    default:  // one piece, copied above
      break;
  }
  assert(length <= MaxNameLength && "a name is longer than MaxNameLength");
  name.length = uint8_t(length <= MaxNameLength ? length : MaxNameLength);
}

// Reads the record whose header is at `header`, which lies clear of its block's end, into
// `record`. Returns the record's size in bytes, terminator included, or 0 when the probe finds
// no terminator: such a record needs the general reading.
template <typename Slots>
inline size_t ReadClearRecord(const uint8_t* header, PlaceRecord& record, const Slots& pieces) {
  // One 4-byte copy takes the header and, onto the name's length, the name's first byte: the
  // length is written afresh below, or put back for an empty name.
  const uint8_t previousLength = record.name.length;
  std::memcpy(static_cast<void*>(&record), header, 4);
  const uint8_t* first = header + 3;
  if (*first == 0) {  // an empty packed name: the name stays that of the record before
    record.name.length = previousLength;
    return 4;
  }
  const int found = TerminatorOffset(first);
  if (found < 0) [[unlikely]]
    return 0;
  // Widened once, from a value known not to be negative, so that the sizes and addresses
  // below need no sign extension.
  const size_t terminator = unsigned(found);
  UnpackPieces(first, terminator, record.name, pieces);
  return 3 + terminator + 1;
}

}  // namespace reader_internal

inline bool ReadPlace(PlaceCursor& cursor, PlaceRecord& record) {
  using namespace reader_internal;
  const uint16_t position = cursor.position;
  const PieceTable* pieces = cursor.data->pieces;
  if (position + 3 >= cursor.tailLimit || pieces == nullptr || !HeaderMatchesRecord) [[unlikely]]
    return ReadPlaceCarefully(cursor, record);
  size_t size = ReadClearRecord(cursor.currentBlock + position - 1, record, *pieces);
  if (size == 0) [[unlikely]]
    return ReadPlaceCarefully(cursor, record);
  cursor.position = uint16_t(position + size);
  return true;
}

template <typename Visit>
void ForEachPlace(PlaceCursor& cursor, PlaceRecord& record, Visit&& visit) {
  using namespace reader_internal;
  const PieceTable* const pieces = cursor.data->pieces;
  if (pieces == nullptr || !HeaderMatchesRecord) {
    while (ReadPlace(cursor, record)) visit(std::as_const(record));
    return;
  }
  const SlotAddresses slots(*pieces);
  for (;;) {
    if (cursor.position + 3 < cursor.tailLimit) {
      // The stretch of the block where every record may take the fast reading. The block and
      // position stay in registers here: the name copies, being char stores, would otherwise
      // make the compiler load the cursor afresh for each record.
      const uint8_t* const block = cursor.currentBlock;
      const unsigned fastEnd = cursor.tailLimit - 3u;  // positions below it are clear
      unsigned position = cursor.position;
      do {
        size_t size = ReadClearRecord(block + position - 1, record, slots);
        if (size == 0) [[unlikely]]
          break;
        position += unsigned(size);
        cursor.position = uint16_t(position);
        visit(std::as_const(record));
      } while (position < fastEnd);
    }
    if (!ReadPlace(cursor, record)) return;
    visit(std::as_const(record));
  }
}

}  // namespace norv

#endif  // NORV_PLACESTORE_PLACE_READER_INLINE_H_
