#include "placestore/place_reader.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace norv {
namespace {

using reader_internal::HeaderMatchesRecord;
using reader_internal::TerminatorProbe;

constexpr FragmentTable NoFragments{};

// ---- Entering blocks

// Enters the next block and tells the listener how many blocks are finished. Out of line: it
// runs three times a pass, and keeping it out keeps ReadPlace's registers free.
// REQUIRES: fewer than BlockCount blocks entered.
[[gnu::noinline]] void NextBlock(PlaceCursor& cursor) {
  assert(cursor.blocksEntered < BlockCount);
  cursor.listener->BlockEntered(cursor.blocksEntered);
  ++cursor.blocksEntered;
  const PlaceData& data = *cursor.data;
  uint16_t size = cursor.blocksEntered == BlockCount ? data.lastBlockSize : data.blockSize;
  cursor.currentBlock = data.blocks[cursor.blocksEntered - 1];
  // A missing block reads as an empty one, and a block of 65535 bytes loses its last byte
  // (the 16-bit position would wrap past its end); the packer writes neither.
  assert(cursor.currentBlock != nullptr || size == 0);
  assert(size < UINT16_MAX);
  if (cursor.currentBlock == nullptr) size = 0;
  size = std::min<uint16_t>(size, UINT16_MAX - 1);
  cursor.currentSize = size;
  // A block no longer than the margin has no part the fast loop may read.
  cursor.tailLimit = size > TailMargin ? uint16_t(size - TailMargin) : 0;
  cursor.position = 1;
}

// Runs NextBlock once the position has passed the end of the current block (more than once
// only to pass empty blocks). Returns false when no block is left: the data has ended.
[[gnu::noinline]] bool EnterBlockAtPosition(PlaceCursor& cursor) {
  while (cursor.position > cursor.currentSize) {
    if (cursor.blocksEntered == BlockCount) return false;
    NextBlock(cursor);
  }
  return true;
}

// The same inside a record, where the data must go on: the packer never writes a record that
// runs past the end of the data. Data that does ends the pass there.
bool EnterBlockInRecord(PlaceCursor& cursor) {
  bool entered = EnterBlockAtPosition(cursor);
  assert(entered && "a record runs past the end of the place data");
  return entered;
}

uint8_t ByteAt(const PlaceCursor& cursor) {
  return cursor.currentBlock[cursor.position - 1];
}

// ---- Names

// Appends the piece that byte b stands for, cut short where the name is full (which data that
// obeys the rules never needs). Returns the new end of the name.
[[gnu::noinline]] char* AppendPiece(char* out, char* end, uint8_t b,
                                    const FragmentTable& fragments) {
  std::string_view piece(reinterpret_cast<const char*>(&b), 1);
  if (b >= FirstFragmentCode && b <= LastFragmentCode) piece = fragments[b - FirstFragmentCode];
  assert(piece.size() <= size_t(end - out) && "a name is longer than MaxNameLength");
  size_t n = std::min(piece.size(), size_t(end - out));
  std::copy_n(piece.data(), n, out);
  return out + n;
}

const FragmentTable& FragmentsOf(const PlaceData& data) {
  return data.fragments != nullptr ? *data.fragments : NoFragments;
}

// The fast loop without a piece table: piece by piece, each bounded by the name's length, no
// test for the block's end.
// REQUIRES: `p` is the name's first byte, not 0, and a 0 follows within TerminatorProbe bytes.
void UnpackByPieces(const uint8_t* p, PlaceName& name, const PlaceData& data) {
  const FragmentTable& fragments = FragmentsOf(data);
  char* out = name.chars;
  for (; *p != 0; ++p) out = AppendPiece(out, name.chars + MaxNameLength, *p, fragments);
  name.length = uint8_t(out - name.chars);
}

// The guarded loop: follows a name across the end of its block, and the terminator test with
// it, so that a name whose last byte ends a block finds its terminator in the next. Leaves the
// cursor at the terminator; returns false when the data ends inside the name.
[[gnu::noinline]] bool UnpackGuarded(PlaceCursor& cursor, PlaceName& name) {
  const FragmentTable& fragments = FragmentsOf(*cursor.data);
  char* out = name.chars;
  bool whole = true;
  do {
    out = AppendPiece(out, name.chars + MaxNameLength, ByteAt(cursor), fragments);
    ++cursor.position;
    if (cursor.position > cursor.currentSize && !EnterBlockInRecord(cursor)) {
      whole = false;
      break;
    }
  } while (ByteAt(cursor) != 0);
  name.length = uint8_t(out - name.chars);
  return whole;
}

// Expands the packed name at the cursor into `name` and leaves the cursor at its terminator.
// Returns false when the data ends inside the name.
// REQUIRES: the byte at the cursor is not 0.
inline bool UnpackName(PlaceCursor& cursor, PlaceName& name) {
  // Below the tail limit the data rules promise that the name ends in its block; the probe
  // makes sure of it, so that no data can lead the fast loop astray (a name it turns away is
  // one of more than TerminatorProbe bytes, which the guarded loop reads the same).
  const uint8_t* first = cursor.currentBlock + cursor.position - 1;
  const int terminator =
      cursor.position < cursor.tailLimit ? reader_internal::TerminatorOffset(first) : -1;
  if (terminator < 0) return UnpackGuarded(cursor, name);
  if (const PieceTable* pieces = cursor.data->pieces) {
    reader_internal::UnpackPieces(first, size_t(terminator), name, *pieces);
  } else {
    UnpackByPieces(first, name, *cursor.data);
  }
  cursor.position = uint16_t(cursor.position + terminator);
  return true;
}

// ReadPlace's last two steps for a packed name that is not empty: the name, then past its
// terminator. Apart from ReadPlace, so that ReadPlace ends in a jump here and, for a record
// clear of its block's end, saves no registers.
[[gnu::noinline]] bool ReadName(PlaceCursor& cursor, PlaceName& name) {
  if (!UnpackName(cursor, name)) return false;
  ++cursor.position;
  return true;
}

// ---- Records

// ReadPlace from its third step on: the packed name, entering the next block first when the
// header ended the last one.
[[gnu::noinline]] bool ReadFromName(PlaceCursor& cursor, PlaceRecord& record) {
  if (cursor.position > cursor.currentSize && !EnterBlockInRecord(cursor)) return false;
  if (ByteAt(cursor) != 0) return ReadName(cursor, record.name);
  ++cursor.position;
  return true;
}

// Reads a header that reaches the end of its block byte by byte, entering the next block
// where it has to, and then the rest of the record.
[[gnu::noinline]] bool ReadAcrossSeam(PlaceCursor& cursor, PlaceRecord& record) {
  uint8_t low = ByteAt(cursor);
  ++cursor.position;
  if (cursor.position > cursor.currentSize && !EnterBlockInRecord(cursor)) return false;
  uint8_t high = ByteAt(cursor);
  ++cursor.position;
  if (cursor.position > cursor.currentSize && !EnterBlockInRecord(cursor)) return false;
  record.state = ByteAt(cursor);
  ++cursor.position;
  record.postcode = uint16_t(low + 256 * high);
  return ReadFromName(cursor, record);
}

// ReadPlace's first step when the position has passed the end of the block: the next block,
// or the end of the data.
bool ReadCarefully(PlaceCursor& cursor, PlaceRecord& record);

[[gnu::noinline]] bool EnterBlockAndRead(PlaceCursor& cursor, PlaceRecord& record) {
  if (!EnterBlockAtPosition(cursor)) return false;
  return ReadCarefully(cursor, record);
}

// The general reading, for every record, with each step's slow case in a function of its own
// so that a record clear of its block's end runs straight through.
bool ReadCarefully(PlaceCursor& cursor, PlaceRecord& record) {
  const uint16_t size = cursor.currentSize;
  const uint16_t position = cursor.position;
  if (position > size) [[unlikely]]
    return EnterBlockAndRead(cursor, record);

  if (position >= size - 1) [[unlikely]]
    return ReadAcrossSeam(cursor, record);
  // All three header bytes lie in the block, so they are taken as one copy into postcode and
  // state, which the record holds in the stored order.
  const uint8_t* header = cursor.currentBlock + position - 1;
  if constexpr (HeaderMatchesRecord) {
    std::memcpy(static_cast<void*>(&record), header, 3);
  } else {
    record.postcode = uint16_t(header[0] + 256 * header[1]);
    record.state = header[2];
  }
  cursor.position = uint16_t(position + 3);

  if (position + 3 > size) [[unlikely]]
    return ReadFromName(cursor, record);
  if (header[3] != 0) return ReadName(cursor, record.name);
  // An empty packed name: the name stays that of the record before.
  cursor.position = uint16_t(position + 4);  // past the terminator
  return true;
}

}  // namespace

namespace reader_internal {

[[gnu::noinline]] bool ReadPlaceCarefully(PlaceCursor& cursor, PlaceRecord& record) {
  return ReadCarefully(cursor, record);
}

}  // namespace reader_internal

}  // namespace norv
