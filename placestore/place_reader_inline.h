// The reader's two paths. A record lies clear of its block's end when its header and the first
// byte of its name lie below the block's tail limit: the data rules then promise that the name
// ends, terminator included, inside the block, so the fast path reads it straight from the
// block with no test of the block's end. Everything else (the first record of each block, the
// records near its end, a packed name too long for the look-ahead below, data without a piece
// table) takes the careful path in place_reader.cc, which reads byte by byte, enters the next
// block where a record runs across the seam, and gives the same result for every record.
#ifndef NORV_PLACESTORE_PLACE_READER_INLINE_H_
#define NORV_PLACESTORE_PLACE_READER_INLINE_H_

#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "placestore/place_reader.h"

namespace norv {
namespace reader_internal {

// The fast path looks this far ahead for a name's terminator before it reads the name; a name
// that starts below the tail limit has at least TailMargin + 1 bytes of its block ahead of it.
// Finding the terminator first gives the name's size without a test per byte, and makes sure
// that even data breaking the rules cannot lead the fast path past its block: a longer packed
// name goes to the careful path, which reads it the same.
inline constexpr int TerminatorProbe = ClearNameMostBytes + 1;
static_assert(TerminatorProbe <= TailMargin + 1);

// A name the fast path takes has at most this many pieces; the name buffer holds whatever
// copying each of them as a whole 16-byte slot can write, so no length is checked per piece.
inline constexpr size_t FastMostPieces = ClearNameMostBytes;
static_assert(FastMostPieces * MaxFragmentLength + sizeof(PieceSlot) <= NameBufferSize);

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

// Unpacks the `size` (1 to FastMostPieces) bytes of a packed name from `packed`, each piece
// copied as its whole slot and the name moved on by the piece's length. Two pieces a step: a
// name of odd size takes its terminator as the last piece, which is empty (slot 0) and adds
// nothing, so no step is short; half the loop's tests, 3.6 instructions fewer a name of
// `norv e` (callgrind). REQUIRES: packed[size] is the name's terminator, 0.
inline void UnpackClearName(const uint8_t* packed, size_t size, const PieceTable& pieces,
                            PlaceName& name) {
  static_assert((FastMostPieces + 1) * MaxFragmentLength + sizeof(PieceSlot) <= NameBufferSize);
  size_t length = 0;
  for (size_t i = 0; i < size; i += 2) {
    const PieceSlot& first = pieces[packed[i]];
    std::memcpy(name.chars + length, &first, sizeof first);
    length += first.length;
    const PieceSlot& second = pieces[packed[i + 1]];
    std::memcpy(name.chars + length, &second, sizeof second);
    length += second.length;
  }
  // Only data that breaks the rules has a longer name; it is cut, as the careful path cuts it.
  name.length = uint8_t(length < MaxNameLength ? length : MaxNameLength);
}

// Where the fast path may read: positions below it hold headers of records clear of the end.
inline unsigned ClearEnd(const PlaceCursor& cursor) {
  return cursor.tailLimit > 3 ? cursor.tailLimit - 3u : 0u;
}

}  // namespace reader_internal

inline bool ReadPlace(PlaceCursor& cursor, PlaceRecord& record) {
  using namespace reader_internal;
  const PieceTable* pieces = cursor.data->pieces;
  if (cursor.position >= ClearEnd(cursor) || pieces == nullptr) [[unlikely]]
    return ReadPlaceCarefully(cursor, record);
  const uint8_t* header = cursor.currentBlock + cursor.position - 1;
  size_t size = RecordOverhead;
  if (header[RecordHeaderSize] != 0) {
    const int terminator = TerminatorOffset(header + RecordHeaderSize);
    if (terminator < 0) [[unlikely]]
      return ReadPlaceCarefully(cursor, record);
    UnpackClearName(header + RecordHeaderSize, size_t(terminator), *pieces, record.name);
    size += size_t(terminator);
  }  // else an empty packed name: the name stays that of the record before
  record.postcode = uint16_t(header[0] | header[1] << 8);
  record.state = header[2];
  cursor.position = uint16_t(cursor.position + size);
  return true;
}

template <typename MayMatch, typename Visit>
bool ForEachCandidate(PlaceCursor& cursor, PlaceRecord& record, MayMatch&& mayMatch,
                      Visit&& visit) {
  using namespace reader_internal;
  const PieceTable* const pieces = cursor.data->pieces;
  // The packed name of the current name, once the fast path has seen it (null while the name
  // comes from the careful path), and the same while record.name does not hold it yet: a name
  // is unpacked only when a record that carries it is visited.
  const uint8_t* packed = nullptr;
  const uint8_t* pending = nullptr;
  size_t packedSize = 0;
  // A visit of a record the fast path read, whose successor starts at `next`, with its name to
  // unpack first unless `toUnpack` is null; whether the pass goes on. Out of the loop: for a search
  // it is rare, and kept out it leaves the loop its registers.
  auto visitClear = [&](const uint8_t* header, const uint8_t* next, const uint8_t* toUnpack,
                        size_t size) __attribute__((noinline)) {
    cursor.position = uint16_t(next - cursor.currentBlock + 1);
    if (toUnpack != nullptr) UnpackClearName(toUnpack, size, *pieces, record.name);
    record.postcode = uint16_t(header[0] | header[1] << 8);
    record.state = header[2];
    return visit(std::as_const(record));
  };
  for (;;) {
    if (pieces != nullptr && cursor.position < ClearEnd(cursor)) {
      // The stretch of the block where every record lies clear of its end, read by address.
      const uint8_t* const block = cursor.currentBlock - 1;  // block[1] is the first byte
      const uint8_t* const end = block + ClearEnd(cursor);
      const uint8_t* at = block + cursor.position;
      while (at < end) {
        const uint8_t* const header = at;
        // An empty packed name is a terminator at offset 0: it keeps the name before, and
        // taking it without a branch of its own saves the mispredictions of a random branch.
        const int terminator = TerminatorOffset(header + RecordHeaderSize);
        if (terminator < 0) [[unlikely]]
          break;
        at += RecordOverhead + unsigned(terminator);
        if (terminator != 0) {
          packed = pending = header + RecordHeaderSize;
          packedSize = size_t(terminator);
        }
        const uint16_t postcode = uint16_t(header[0] | header[1] << 8);
        if (packed != nullptr && !mayMatch(postcode, packed, packedSize)) continue;
        if (!visitClear(header, at, pending, packedSize)) return false;
        pending = nullptr;
      }
      cursor.position = uint16_t(at - block);
    }
    // The careful path keeps the name for an empty packed name, so it must hold the current one.
    if (pending != nullptr) UnpackClearName(pending, packedSize, *pieces, record.name);
    packed = pending = nullptr;
    if (!ReadPlaceCarefully(cursor, record)) return true;
    if (!visit(std::as_const(record))) return false;
  }
}

template <typename Visit>
bool ForEachPlace(PlaceCursor& cursor, PlaceRecord& record, Visit&& visit) {
  return ForEachCandidate(
      cursor, record, [](uint16_t, const uint8_t*, size_t) { return true; },
      std::forward<Visit>(visit));
}

}  // namespace norv

#endif  // NORV_PLACESTORE_PLACE_READER_INLINE_H_
