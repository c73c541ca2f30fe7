/*
 * Copies the packer's output into buffers of its own and points a PlaceData at them, so the source
 * may go away afterwards.
 */
#include "tools/packer/place_data_view.h"

#include "placestore/piece_table.h"

namespace norv::packer {

PlaceDataView::PlaceDataView(const PackedPlaces& packed, Pieces pieces, Masks masks)
    : fragmentText_(packed.fragments), maskTable_(packed.masks) {
  for (int b = 0; b < BlockCount; ++b) {
    size_t start = size_t(b) * packed.blockSize;
    size_t size = b + 1 < BlockCount ? packed.blockSize : packed.lastBlockSize;
    blocks_[b].assign(packed.stream.begin() + start, packed.stream.begin() + start + size);
    data_.blocks[b] = blocks_[b].data();
  }
  // The views must refer to the member copy of the text, not to the argument.
  for (int f = 0; f < FragmentCount; ++f) fragments_[f] = fragmentText_[f];
  // PackPlaces keeps block sizes below 65535, so 16 bits are enough.
  data_.blockSize = uint16_t(packed.blockSize);
  data_.lastBlockSize = uint16_t(packed.lastBlockSize);
  data_.fragments = &fragments_;
  if (pieces == Pieces::With) {
    FillPieceTable(fragments_, pieces_);
    data_.pieces = &pieces_;
  }
  if (masks == Masks::With) {
    stream_ = packed.stream;
    stream_.resize(stream_.size() + StreamReadAhead, 0);
    // Pointers are taken only after the resize, which may move the buffer.
    masks_ = {maskTable_.masks.data(), maskTable_.groupStarts.data(), stream_.data(),
              uint32_t(packed.placeCount)};
    data_.masks = &masks_;
  }
}

}  // namespace norv::packer
