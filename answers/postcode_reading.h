// The postcode alone, for a query of place words only: "in QLD 4552:", or where the postcode
// is in another state only, "4552, not in NSW:". Its result lines are a code search's.
#ifndef NORV_ANSWERS_POSTCODE_READING_H_
#define NORV_ANSWERS_POSTCODE_READING_H_

#include "answers/reading.h"

namespace norv {

class PostcodeReading : public Reading {
 public:
  using Reading::Reading;

  void Reset() { in_ = any_ = false; }
  bool Notice(SeenPlace& place) {
    if (query_.words.runCount != 0 || place.record.postcode != query_.words.postcode) return false;
    any_ = true;
    in_ = in_ || place.admitted;
    return true;
  }

  std::string_view Word() const override { return "postcode"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;
  bool ListsByCode() const override { return true; }

 private:
  bool in_ = false, any_ = false;
};

}  // namespace norv

#endif  // NORV_ANSWERS_POSTCODE_READING_H_
