// The packed place data: one stream of records laid end to end, stored as three blocks.
//
// Record: postcode low byte, postcode high byte (unsigned 16-bit, low byte first), state
// number (1 to 8), packed name (bytes 1 to 255, never 0), terminator 0. An empty packed name
// means "same name as the record before". In a packed name, bytes 1 to 126 and 255 are single
// characters; bytes 127 to 254 stand for the FragmentTable entry of that code (0 to 15
// characters).
//
// Blocks 1 and 2 hold exactly BlockSize bytes each, block 3 the rest. The cut takes no account
// of records, except that a packed name whose first byte lies below the block's tail limit
// (block size - TailMargin) ends, terminator included, inside its block.
//
// Beside the data, and made from the same list, the record masks (record_masks.h): a word per
// record with the letters of its name and the size of its packed name, for searches that skip
// the records they rule out.
#ifndef NORV_PLACESTORE_PLACE_DATA_H_
#define NORV_PLACESTORE_PLACE_DATA_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "placestore/record_masks.h"

namespace norv {

inline constexpr uint16_t BlockSize = 60000;
inline constexpr uint16_t TailMargin = 19;
inline constexpr uint8_t MaxNameLength = 40;
// The bytes of a record before its packed name (the postcode's two and the state's), and
// around it, with the terminator.
inline constexpr uint8_t RecordHeaderSize = 3;
inline constexpr uint8_t RecordOverhead = RecordHeaderSize + 1;
inline constexpr int BlockCount = 3;

inline constexpr uint8_t FirstFragmentCode = 127;
inline constexpr uint8_t LastFragmentCode = 254;
inline constexpr int FragmentCount = LastFragmentCode - FirstFragmentCode + 1;  // 128
inline constexpr uint8_t MaxFragmentLength = 15;

// One entry per code from 127 to 254, in order.
using FragmentTable = std::array<std::string_view, FragmentCount>;

// The piece of a name that one packed byte stands for, laid out for the reader's fast loop,
// which copies a whole slot and then moves on by `length`: the FragmentTable entry of a
// fragment code, the one character of any other byte.
struct alignas(16) PieceSlot {
  char chars[MaxFragmentLength];
  uint8_t length;
};
static_assert(sizeof(PieceSlot) == 16);
// By byte value. Entry 0, the terminator, is an empty piece: the reader may copy it at the end
// of a name, and it must add nothing.
using PieceTable = std::array<PieceSlot, 256>;

// A set of place data as the reader takes it. The program reads CompiledPlaceData(); tests
// hand the reader small sets of their own, whose block sizes may be smaller than BlockSize.
struct PlaceData {
  std::array<const uint8_t*, BlockCount> blocks;
  uint16_t blockSize;      // size of blocks 1 and 2
  uint16_t lastBlockSize;  // size of block 3
  const FragmentTable* fragments;
  // Optional: `fragments` expanded to every byte value, which lets the reader copy each piece
  // as one fixed-size block. The compiled-in data has it (its fragment entries are views into
  // it); data without it is read piece by piece, with the same result.
  const PieceTable* pieces = nullptr;
  // Optional: the record masks (record_masks.h), with which a search skips the records they
  // rule out. The compiled-in data has them; data without them is read record by record.
  const RecordMasks* masks = nullptr;

  uint32_t TotalBytes() const { return 2u * blockSize + lastBlockSize; }
};

// The places compiled into the program (generated at build time from data/places.csv).
const PlaceData& CompiledPlaceData();

}  // namespace norv

#endif  // NORV_PLACESTORE_PLACE_DATA_H_
