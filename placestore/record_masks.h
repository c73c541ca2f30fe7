// The record masks: a small table beside the packed place data (place_data.h), made by the
// packer from the same list, that lets a search pass over records it can rule out without
// reading them.
//
// Masks: one 32-bit word per record, in stored order.
//   bits 0-25   the letters A to Z that the record's name holds (bit 0 for A, bit 25 for Z);
//   bits 26-31  the size of the record's packed name in bytes, 0 to 63 (0: an empty packed
//               name, whose record has the name of the record before; its letters are that
//               name's).
// The table holds GroupSize words per group of GroupSize records; the words after the last
// record, in the last group, are 0.
// Group starts: one 32-bit word per group, the offset in the stream (from 0) of the header of
// the group's first record.
// Stream: the three blocks end to end in one buffer, followed by StreamReadAhead readable
// bytes, so that a record is read at its offset with no seam between blocks.
// The words are numbers of the machine's own byte order: the packer writes them as C++
// integer literals.
#ifndef NORV_PLACESTORE_RECORD_MASKS_H_
#define NORV_PLACESTORE_RECORD_MASKS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norv {

inline constexpr uint32_t GroupSize = 16;
inline constexpr int PackedSizeShift = 26;
inline constexpr uint32_t LetterBits = (uint32_t(1) << PackedSizeShift) - 1;
inline constexpr uint32_t MostMaskedPackedSize = 63;
inline constexpr size_t StreamReadAhead = 16;

struct RecordMasks {
  const uint32_t* masks;        // GroupCount() * GroupSize words
  const uint32_t* groupStarts;  // GroupCount() words
  const uint8_t* stream;        // the whole stream, then StreamReadAhead bytes
  uint32_t recordCount;

  uint32_t GroupCount() const { return (recordCount + GroupSize - 1) / GroupSize; }
};

// The bit of a character: one of A to Z, or 0 for any other.
constexpr uint32_t LetterBit(char c) {
  return c >= 'A' && c <= 'Z' ? uint32_t(1) << (c - 'A') : 0;
}

// The letters of a text: a name's part of its mask, or what a search wants of a name's mask
// (every name that holds the text holds its letters).
constexpr uint32_t LettersOf(std::string_view text) {
  uint32_t letters = 0;
  for (char c : text) letters |= LetterBit(c);
  return letters;
}

constexpr uint32_t PackedSizeOf(uint32_t mask) {
  return mask >> PackedSizeShift;
}

}  // namespace norv

#endif  // NORV_PLACESTORE_RECORD_MASKS_H_
