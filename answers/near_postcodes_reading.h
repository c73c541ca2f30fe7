// A number of five digits, which no postcode is: the places of the postcodes one edit from it,
// those that leave one of its digits out, as a postcode search lists them:
// "postcodes one digit from 45522:".
#ifndef NORV_ANSWERS_NEAR_POSTCODES_READING_H_
#define NORV_ANSWERS_NEAR_POSTCODES_READING_H_

#include "answers/codes_reading.h"

namespace norv {

class NearPostcodesReading : public CodesReading {
 public:
  using CodesReading::CodesReading;

  std::string_view Word() const override { return "nearcode"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAR_POSTCODES_READING_H_
