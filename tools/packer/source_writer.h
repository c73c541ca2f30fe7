// The C++ source that compiles packed place data into the program.
//
// The header declares LastBlockSize, TotalPlaceBytes, CompiledPlaceCount and PlaceDataSource
// (the name and version of the package the list was made from); the source defines the
// blocks (PlaceBlocks), the piece table (PieceTable), the fragment table as views into it, and
// CompiledPlaceData().
#ifndef NORV_TOOLS_PACKER_SOURCE_WRITER_H_
#define NORV_TOOLS_PACKER_SOURCE_WRITER_H_

#include <string>
#include <string_view>

#include "tools/packer/packed_places.h"

namespace norv::packer {

// `origin` names the input in the opening comment; `includePath` is how the source includes the
// header, e.g. "placestore/compiled_places.h". `dataSource` is printable ASCII
// (ParseDataSource, data_source.h).
std::string CompiledPlacesHeader(const PackedPlaces& packed, std::string_view origin,
                                 std::string_view dataSource);
std::string CompiledPlacesSource(const PackedPlaces& packed, std::string_view origin,
                                 std::string_view includePath);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_SOURCE_WRITER_H_
