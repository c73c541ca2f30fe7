// Small sets of place data for tests, packed in the program's byte format with every name
// spelt out character by character (no fragments), in three blocks as small as the list
// allows, so that records cross the block seams. Unlike the packer, it lets the last block be
// the largest: paging tests want all three block entries over before the listing goes on.
#ifndef NORV_TESTS_SUPPORT_PLACE_FIXTURE_H_
#define NORV_TESTS_SUPPORT_PLACE_FIXTURE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "placestore/place_data.h"

namespace norv::testing {

struct FixturePlace {
  uint16_t postcode;
  uint8_t state;
  std::string name;
};

class PlaceFixture {
 public:
  // Throws std::invalid_argument when the list is too small for three blocks of at least
  // TailMargin + 1 bytes, or no block size keeps every name clear of the seams' fast paths.
  explicit PlaceFixture(std::vector<FixturePlace> places);
  // The same with blocks 1 and 2 of exactly `blockSize` bytes, to put a seam at a chosen byte.
  PlaceFixture(std::vector<FixturePlace> places, size_t blockSize);
  PlaceFixture(const PlaceFixture&) = delete;
  PlaceFixture& operator=(const PlaceFixture&) = delete;

  const PlaceData& data() const { return data_; }
  const std::vector<FixturePlace>& places() const { return places_; }

 private:
  void Pack();
  void Cut(size_t blockSize);

  std::vector<FixturePlace> places_;
  std::vector<size_t> nameStarts_, nameEnds_;
  std::vector<uint8_t> stream_;
  FragmentTable fragments_{};
  PieceTable pieces_{};
  PlaceData data_{};
};

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_PLACE_FIXTURE_H_
