// The places that a fallback scan found for some reading, kept in stored order so that the
// answer can be listed without another pass over the place data.
#ifndef NORV_ANSWERS_KEPT_PLACES_H_
#define NORV_ANSWERS_KEPT_PLACES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "placestore/place_reader.h"

namespace norv {

// Room for a few hundred places; a scan that finds more says so, and the listing makes its own
// pass.
class KeptPlaces {
 public:
  static constexpr size_t Room = 256;

  void Clear() {
    size_ = 0;
    complete_ = true;
  }
  void Keep(const PlaceRecord& record) {
    if (size_ == Room) {
      complete_ = false;
      return;
    }
    Kept& kept = kept_[size_++];
    kept.postcode = record.postcode;
    kept.state = record.state;
    kept.length = record.name.length;
    std::memcpy(kept.name, record.name.chars, MaxNameLength);
  }
  bool Complete() const { return complete_; }
  size_t Size() const { return size_; }
  void Get(size_t i, PlaceRecord& record) const {
    record.postcode = kept_[i].postcode;
    record.state = kept_[i].state;
    record.name.length = kept_[i].length;
    std::memcpy(record.name.chars, kept_[i].name, MaxNameLength);
  }

 private:
  struct Kept {
    uint16_t postcode;
    uint8_t state;
    uint8_t length;
    char name[MaxNameLength];
  };
  Kept kept_[Room];
  size_t size_ = 0;
  bool complete_ = false;
};

}  // namespace norv

#endif  // NORV_ANSWERS_KEPT_PLACES_H_
