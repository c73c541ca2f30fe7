// The C++ source that compiles the large-volume receivers into the program: a second, small set
// of place data in the same format as the places, which the driver searches only when no place
// answers a query.
//
// The header declares CompiledReceiverCount; the source defines the blocks, the fragment table
// and CompiledReceiverData(). The blocks are as small as the list allows (the packer chooses
// their size), and the data has no piece table, so the reader takes its names piece by piece.
#ifndef NORV_TOOLS_PACKER_RECEIVERS_WRITER_H_
#define NORV_TOOLS_PACKER_RECEIVERS_WRITER_H_

#include <string>
#include <string_view>

#include "tools/packer/packed_places.h"

namespace norv::packer {

// `origin` names the input in the opening comment; `includePath` is how the source includes the
// header, e.g. "placestore/compiled_receivers.h".
std::string CompiledReceiversHeader(const PackedPlaces& packed, std::string_view origin);
std::string CompiledReceiversSource(const PackedPlaces& packed, std::string_view origin,
                                    std::string_view includePath);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_RECEIVERS_WRITER_H_
