// The packer's output: the stream of records, cut into three blocks, the fragment table
// that its names use, and the record masks beside them.
#ifndef NORV_TOOLS_PACKER_PACKED_PLACES_H_
#define NORV_TOOLS_PACKER_PACKED_PLACES_H_

#include <cstdint>
#include <vector>

#include "tools/packer/mask_table.h"
#include "tools/packer/name_packer.h"

namespace norv::packer {

struct PackedPlaces {
  std::vector<uint8_t> stream;
  FragmentList fragments;
  uint32_t blockSize = 0;      // blocks 1 and 2
  uint32_t lastBlockSize = 0;  // block 3: the rest of the stream
  int placeCount = 0;
  int fragmentsUsed = 0;  // table entries that at least one packed name uses
  MaskTable masks;        // beside the stream, for searches that skip records
};

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PACKED_PLACES_H_
