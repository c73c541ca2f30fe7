// A number of five digits, which no postcode is: the places of the postcodes that leave one of
// its digits out, where places have them, as a postcode search lists them:
// "postcodes one digit from 45522:".
#ifndef NORV_ANSWERS_NEAR_POSTCODES_READING_H_
#define NORV_ANSWERS_NEAR_POSTCODES_READING_H_

#include <cstdint>

#include "answers/reading.h"

namespace norv {

class NearPostcodesReading : public Reading {
 public:
  explicit NearPostcodesReading(const ReadingArgs& args) : Reading(args), places_(args.places) {}

  std::string_view Word() const override { return "near postcodes"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;
  bool ListsByCode() const override { return true; }
  const KeptPlaces* OwnKept() const override { return &kept_; }

 private:
  bool IsNear(uint16_t postcode) const;

  const PlaceData& places_;
  uint16_t codes_[5] = {};
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAR_POSTCODES_READING_H_
