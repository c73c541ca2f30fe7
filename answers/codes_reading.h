// What the readings of a number that is no postcode share: the few postcodes they read from
// it, and the places of those, found by a pass of their own that unpacks no other name. Their
// result lines are a code search's.
#ifndef NORV_ANSWERS_CODES_READING_H_
#define NORV_ANSWERS_CODES_READING_H_

#include <cstddef>
#include <cstdint>

#include "answers/reading.h"

namespace norv {

class CodesReading : public Reading {
 public:
  explicit CodesReading(const ReadingArgs& args) : Reading(args), places_(args.places) {
    ownKept_ = &kept_;
  }

  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;
  bool ListsByCode() const override { return true; }

 protected:
  ~CodesReading() = default;

  // Keeps the places of codes_[0 .. count_): whether there are any.
  bool FindPlaces();
  bool Has(uint16_t postcode) const;

  uint16_t codes_[5] = {};
  size_t count_ = 0;

 private:
  const PlaceData& places_;
  KeptPlaces kept_;
};

// The digits of `text` as a number, or -1 where it holds anything else or nothing.
long DigitsValue(std::string_view text);

}  // namespace norv

#endif  // NORV_ANSWERS_CODES_READING_H_
