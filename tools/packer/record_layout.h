// Laying packed records end to end and cutting the stream into three blocks.
//
// A record is the postcode (low byte, high byte), the state number, the packed name and a
// terminating 0. Blocks 1 and 2 take exactly `blockSize` bytes of the stream each and block 3
// the rest. The reader runs through a name that starts below its block's tail limit
// (block size - TailMargin) without looking for the block's end, so such a name must end,
// terminator included, inside its block. Where one would not, the layout moves it up to the
// tail limit: names before it in the same block are packed with exactly enough bytes more.
#ifndef NORV_TOOLS_PACKER_RECORD_LAYOUT_H_
#define NORV_TOOLS_PACKER_RECORD_LAYOUT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packer/name_packer.h"
#include "tools/packer/place_list.h"

namespace norv::packer {

struct PackedRecord {
  const Place* place;
  std::vector<uint8_t> packedName;  // empty: the same name as the record before
};

// The tail limit of a block of `size` bytes; a block shorter than the margin has none.
inline uint32_t TailLimit(uint32_t size) {
  return size > TailMargin ? size - TailMargin : 0;
}

// Lays `records` out in order and appends the stream to `stream`, repacking names where the
// tail limits need it. Returns an empty string, or a message naming the place that could not
// be placed.
// REQUIRES: every name meets the place rules and packedName packs it (or repeats the name
// before) with `packer`'s table.
std::string LayOutRecords(std::vector<PackedRecord>& records, const NamePacker& packer,
                          uint32_t blockSize, std::vector<uint8_t>& stream);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_RECORD_LAYOUT_H_
