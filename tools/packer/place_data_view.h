// The packer's output as place data the reader takes, without compiling it in: each block in
// a buffer of its own (so that a read past the end of a block is caught by the address
// sanitizer), the fragment table as views, a piece table built from it, and the record masks
// with a copy of the stream of their own (with the read-ahead bytes past its end, and no more).
#ifndef NORV_TOOLS_PACKER_PLACE_DATA_VIEW_H_
#define NORV_TOOLS_PACKER_PLACE_DATA_VIEW_H_

#include <array>
#include <cstdint>
#include <vector>

#include "placestore/place_data.h"
#include "tools/packer/packed_places.h"

namespace norv::packer {

class PlaceDataView {
 public:
  enum class Pieces { With, Without };
  enum class Masks { With, Without };

  // REQUIRES: `packed` is the output of a successful PackPlaces.
  explicit PlaceDataView(const PackedPlaces& packed, Pieces pieces = Pieces::With,
                         Masks masks = Masks::With);
  PlaceDataView(const PlaceDataView&) = delete;
  PlaceDataView& operator=(const PlaceDataView&) = delete;

  const PlaceData& data() const { return data_; }

 private:
  std::array<std::vector<uint8_t>, BlockCount> blocks_;
  FragmentList fragmentText_;
  FragmentTable fragments_{};
  PieceTable pieces_{};
  MaskTable maskTable_;
  std::vector<uint8_t> stream_;
  RecordMasks masks_{};
  PlaceData data_{};
};

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PLACE_DATA_VIEW_H_
