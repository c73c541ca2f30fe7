// The packer: a list of places in, the place data the reader takes out.
//
// Each place is checked against the place rules; the fragment table is chosen from the names
// (unless one is given); each name is packed with the fewest bytes, or written as an empty
// packed name when it equals the name before it; the records are laid end to end and cut into
// three blocks, with names moved off the block ends where the reader needs that; and the
// result is checked once more, independently, before it is handed out. Everything is reported
// as a message, never by ending the process, so the packer can be driven from tests and fuzzers.
#ifndef NORV_TOOLS_PACKER_PLACE_PACKER_H_
#define NORV_TOOLS_PACKER_PLACE_PACKER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "placestore/place_data.h"
#include "tools/packer/packed_places.h"
#include "tools/packer/place_list.h"

namespace norv::packer {

struct PackOptions {
  // The size of blocks 1 and 2. Tests use small ones; 0 takes the smallest that fits the
  // places into three blocks, for lists of any length.
  uint32_t blockSize = BlockSize;
  // The table to pack with; when absent the packer chooses one from the names.
  std::optional<FragmentList> fragments = std::nullopt;
};

// Packs `places`, in their order, into `packed`. Returns an empty string, or a message that
// names the place and the rule that stopped the packing (and `packed` is left empty); nothing
// that breaks a rule is ever handed out.
std::string PackPlaces(const std::vector<Place>& places, const PackOptions& options,
                       PackedPlaces& packed);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PLACE_PACKER_H_
