#include "tools/packer/place_data_view.h"

#include "placestore/piece_table.h"

namespace norv::packer {

PlaceDataView::PlaceDataView(const PackedPlaces& packed, Pieces pieces)
    : fragmentText_(packed.fragments) {
  for (int b = 0; b < BlockCount; ++b) {
    size_t start = size_t(b) * packed.blockSize;
    size_t size = b + 1 < BlockCount ? packed.blockSize : packed.lastBlockSize;
    blocks_[b].assign(packed.stream.begin() + start, packed.stream.begin() + start + size);
    data_.blocks[b] = blocks_[b].data();
  }
  for (int f = 0; f < FragmentCount; ++f) fragments_[f] = fragmentText_[f];
  data_.blockSize = uint16_t(packed.blockSize);
  data_.lastBlockSize = uint16_t(packed.lastBlockSize);
  data_.fragments = &fragments_;
  if (pieces == Pieces::With) {
    FillPieceTable(fragments_, pieces_);
    data_.pieces = &pieces_;
  }
}

}  // namespace norv::packer
