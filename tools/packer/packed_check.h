// An independent check of packed place data, run on everything the packer writes.
//
// It decodes the stream byte by byte, the slow and obvious way, and holds it to every rule the
// reader relies on: three blocks, the first two of blockSize bytes; whole records to the last
// byte of block 3; state numbers 1 to 8; postcodes of at most four digits; names of at most
// MaxNameLength characters with no lower-case letter; fragments of at most MaxFragmentLength
// characters; and every name that starts below its block's tail limit ending in that block.
// The decoded places must be the input list, in order.
#ifndef NORV_TOOLS_PACKER_PACKED_CHECK_H_
#define NORV_TOOLS_PACKER_PACKED_CHECK_H_

#include <string>
#include <vector>

#include "tools/packer/packed_places.h"
#include "tools/packer/place_list.h"

namespace norv::packer {

// Returns an empty string, or the first fault found, naming the place and the rule.
std::string CheckPackedPlaces(const PackedPlaces& packed, const std::vector<Place>& places);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PACKED_CHECK_H_
