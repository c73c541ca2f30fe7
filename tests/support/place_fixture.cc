/*
 * Packs a list of places into one byte stream, cuts it into three blocks and points a PlaceData at
 * them. Pack runs once and notes where names begin and end; Cut then checks a block size against
 * those notes. The result points into the fixture's own members, so it is valid only while the
 * fixture lives.
 */
#include "tests/support/place_fixture.h"

#include <stdexcept>

#include "placestore/piece_table.h"

namespace norv::testing {

PlaceFixture::PlaceFixture(std::vector<FixturePlace> places) : places_(std::move(places)) {
  Pack();
  size_t blockSize = TailMargin + 1;
  // Looks for the smallest size that Cut accepts. Cut checks before it touches data_, so a refused
  // size leaves nothing to undo.
  for (;; ++blockSize) {
    if (2 * blockSize >= stream_.size())
      throw std::invalid_argument("place list too small for three blocks");
    try {
      Cut(blockSize);
      return;
    } catch (const std::invalid_argument&) {
    }
  }
}

PlaceFixture::PlaceFixture(std::vector<FixturePlace> places, size_t blockSize)
    : places_(std::move(places)) {
  Pack();
  Cut(blockSize);
}

void PlaceFixture::Pack() {
  const std::string* previous = nullptr;
  for (const FixturePlace& place : places_) {
    stream_.push_back(uint8_t(place.postcode & 0xFF));
    stream_.push_back(uint8_t(place.postcode >> 8));
    stream_.push_back(place.state);
    // A place named like the one before gets just the terminator: two places called Oslo take 3 +
    // 4 + 1 = 8 bytes, then 3 + 1 = 4.
    if (previous == nullptr || *previous != place.name) {
      if (place.name.empty()) throw std::invalid_argument("an empty name repeats the one before");
      nameStarts_.push_back(stream_.size());
      stream_.insert(stream_.end(), place.name.begin(), place.name.end());
      nameEnds_.push_back(stream_.size());  // the terminator's index
    }
    stream_.push_back(0);
    previous = &place.name;
  }
}

// Every name that starts below its block's tail limit must end in that block, which the
// reader's unguarded name loop relies on; block 3 ends with the stream.
void PlaceFixture::Cut(size_t blockSize) {
  if (blockSize <= TailMargin || 2 * blockSize >= stream_.size() || blockSize > 0xFFFF)
    throw std::invalid_argument("no room for three blocks of that size");
  for (size_t i = 0; i < nameStarts_.size(); ++i) {
    size_t block = nameStarts_[i] / blockSize;
    // Counted from 1: with blocks of 100 bytes, a name at index 120 is at position 21 of block 1.
    size_t position = nameStarts_[i] % blockSize + 1;
    if (block < 2 && position < blockSize - TailMargin && nameEnds_[i] / blockSize != block)
      throw std::invalid_argument("a name runs past the end of its block");
  }
  data_.blocks = {stream_.data(), stream_.data() + blockSize, stream_.data() + 2 * blockSize};
  data_.blockSize = uint16_t(blockSize);
  data_.lastBlockSize = uint16_t(stream_.size() - 2 * blockSize);
  data_.fragments = &fragments_;
  FillPieceTable(fragments_, pieces_);
  data_.pieces = &pieces_;
}

}  // namespace norv::testing
