// The record masks that the packer writes beside the place data (placestore/record_masks.h for
// the format): built from the laid-out stream and the list it holds, and checked on their own
// against the stream, decoded the slow way.
#ifndef NORV_TOOLS_PACKER_MASK_TABLE_H_
#define NORV_TOOLS_PACKER_MASK_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packer/name_packer.h"
#include "tools/packer/place_list.h"

namespace norv::packer {

struct MaskTable {
  std::vector<uint32_t> masks;        // a whole number of groups, padded with 0
  std::vector<uint32_t> groupStarts;  // one per group
};

// Returns an empty string, or the first record whose mask cannot be made (a packed name longer
// than the mask can tell). REQUIRES: `stream` holds `places`, in order, as records end to end.
std::string BuildMaskTable(const std::vector<uint8_t>& stream, const std::vector<Place>& places,
                           MaskTable& table);

// Returns an empty string, or the first fault: each record's letters and packed size, the
// padding of the last group, and each group's start, against the stream decoded byte by byte
// with `fragments`.
std::string CheckMaskTable(const MaskTable& table, const std::vector<uint8_t>& stream,
                           const FragmentList& fragments);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_MASK_TABLE_H_
