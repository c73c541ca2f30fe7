// The careful path: every record can be read here, byte by byte, in the steps of the format.
// Each step that moves past a byte enters the next block when that passes the end of the
// current one, so a record that runs across a seam is followed into the next block and the
// listener is called right where the record first needs a byte of it.
#include "placestore/place_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace norv {
namespace {

// Enters the next block and tells the listener how many blocks are finished.
// REQUIRES: fewer than BlockCount blocks entered.
void NextBlock(PlaceCursor& cursor) {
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
  // A block no longer than the margin has no part the fast path may read.
  cursor.tailLimit = size > TailMargin ? uint16_t(size - TailMargin) : 0;
  cursor.position = 1;
}

// Runs NextBlock while the position has passed the end of the current block (more than once
// only to pass empty blocks). Returns false when no block is left: the data has ended.
bool EnterBlockAtPosition(PlaceCursor& cursor) {
  while (cursor.position > cursor.currentSize) {
    if (cursor.blocksEntered == BlockCount) return false;
    NextBlock(cursor);
  }
  return true;
}

// Moves past the byte at the cursor, inside a record, where the data must go on: the packer
// never writes a record that runs past the end of the data. Data that does ends the pass there.
bool NextByteInRecord(PlaceCursor& cursor) {
  ++cursor.position;
  const bool more = EnterBlockAtPosition(cursor);
  assert(more && "a record runs past the end of the place data");
  return more;
}

uint8_t ByteAt(const PlaceCursor& cursor) {
  return cursor.currentBlock[cursor.position - 1];
}

// Appends the piece that byte b stands for, cut short where the name is full (which data that
// obeys the rules never needs). Returns the new end of the name. With a piece table the piece
// is one 16-byte copy, as on the fast path (the name buffer has room for it behind a full name).
static_assert(MaxNameLength + sizeof(PieceSlot) <= NameBufferSize);
char* AppendPiece(char* out, char* end, uint8_t b, const PlaceData& data) {
  if (data.pieces != nullptr) {
    const PieceSlot& slot = (*data.pieces)[b];
    std::memcpy(out, &slot, sizeof slot);
    return out + std::min(size_t(slot.length), size_t(end - out));
  }
  std::string_view piece(reinterpret_cast<const char*>(&b), 1);
  if (b >= FirstFragmentCode && b <= LastFragmentCode)
    piece = data.fragments != nullptr ? (*data.fragments)[b - FirstFragmentCode] : "";
  size_t n = std::min(piece.size(), size_t(end - out));
  std::copy_n(piece.data(), n, out);
  return out + n;
}

// Expands the packed name at the cursor into `name`, following it and its terminator across
// the end of the block. Leaves the cursor at the terminator; returns false when the data ends
// inside the name. REQUIRES: the byte at the cursor is not 0.
bool UnpackName(PlaceCursor& cursor, PlaceName& name) {
  char* out = name.chars;
  bool whole = true;
  do {
    out = AppendPiece(out, name.chars + MaxNameLength, ByteAt(cursor), *cursor.data);
    if (!NextByteInRecord(cursor)) {
      whole = false;
      break;
    }
  } while (ByteAt(cursor) != 0);
  name.length = uint8_t(out - name.chars);
  return whole;
}

}  // namespace

namespace reader_internal {

bool ReadPlaceCarefully(PlaceCursor& cursor, PlaceRecord& record) {
  if (!EnterBlockAtPosition(cursor)) return false;  // the end of the data
  const uint8_t low = ByteAt(cursor);
  if (!NextByteInRecord(cursor)) return false;
  const uint8_t high = ByteAt(cursor);
  if (!NextByteInRecord(cursor)) return false;
  record.state = ByteAt(cursor);
  record.postcode = uint16_t(low + 256 * high);
  if (!NextByteInRecord(cursor)) return false;
  // An empty packed name keeps the name of the record before.
  if (ByteAt(cursor) != 0 && !UnpackName(cursor, record.name)) return false;
  ++cursor.position;  // past the terminator
  return true;
}

void EnterBlocksThrough(PlaceCursor& cursor, uint32_t last) {
  const uint32_t block = std::min<uint32_t>(last / cursor.data->blockSize, BlockCount - 1);
  while (cursor.blocksEntered <= block) NextBlock(cursor);
}

void EndMaskedPass(PlaceCursor& cursor) {
  while (cursor.blocksEntered < BlockCount) NextBlock(cursor);
  cursor.position = uint16_t(cursor.currentSize + 1);
}

void UnpackMaskedName(const uint8_t* packed, size_t size, const PlaceData& data, PlaceName& name) {
  char* out = name.chars;
  for (size_t i = 0; i < size; ++i)
    out = AppendPiece(out, name.chars + MaxNameLength, packed[i], data);
  name.length = uint8_t(out - name.chars);
}

}  // namespace reader_internal

}  // namespace norv
