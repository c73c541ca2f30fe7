// Arbitrary place lists through the packer and the reader: a list the packer accepts comes
// back from the reader identical, in order, with the three block entries; a list it refuses
// gets a message and no data at all.
//
// Input: one byte of options (bit 0: read without the piece table), then places, each as
// postcode low byte, postcode high byte, state number, name length, name bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "placestore/place_reader.h"
#include "tools/packer/place_data_view.h"
#include "tools/packer/place_packer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class CountingListener : public norv::BlockListener {
 public:
  void BlockEntered(uint16_t finished) override {
    Check(finished == entered);
    ++entered;
  }
  uint16_t entered = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool withoutPieces = data[0] & 1;
  std::vector<norv::packer::Place> places;
  for (size_t i = 1; i + 4 <= size;) {
    norv::packer::Place place;
    place.postcode = uint32_t(data[i] | data[i + 1] << 8);
    place.state = data[i + 2];
    size_t length = data[i + 3];
    i += 4;
    if (length > size - i) length = size - i;
    place.name.assign(reinterpret_cast<const char*>(data + i), length);
    i += length;
    places.push_back(std::move(place));
  }

  norv::packer::PackOptions options;
  options.blockSize = 0;  // the smallest blocks that hold the list, so that seams are crossed
  norv::packer::PackedPlaces packed;
  std::string message = norv::packer::PackPlaces(places, options, packed);
  if (!message.empty()) {
    Check(packed.stream.empty());
    return 0;
  }

  norv::packer::PlaceDataView view(packed, withoutPieces
                                               ? norv::packer::PlaceDataView::Pieces::Without
                                               : norv::packer::PlaceDataView::Pieces::With);
  CountingListener listener;
  norv::PlaceCursor cursor(listener, view.data());
  norv::PlaceRecord record;
  for (const norv::packer::Place& place : places) {
    Check(norv::ReadPlace(cursor, record));
    Check(record.postcode == place.postcode && record.state == place.state &&
          record.name.view() == place.name);
  }
  Check(!norv::ReadPlace(cursor, record));
  Check(!norv::ReadPlace(cursor, record));
  Check(listener.entered == 3);
  return 0;
}
