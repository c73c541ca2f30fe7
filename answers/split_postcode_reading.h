// A postcode's four digits typed with a blank among them, and nothing else (45 52, 4 552): the
// places of that postcode, as a postcode search lists them: "in postcode 4552:". Its places
// are its own, whatever place words the parts seem to be (552 reads as postcode 0552).
#ifndef NORV_ANSWERS_SPLIT_POSTCODE_READING_H_
#define NORV_ANSWERS_SPLIT_POSTCODE_READING_H_

#include "answers/codes_reading.h"

namespace norv {

class SplitPostcodeReading : public CodesReading {
 public:
  using CodesReading::CodesReading;

  std::string_view Word() const override { return "split"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;

 private:
  char digits_[4] = {};
};

}  // namespace norv

#endif  // NORV_ANSWERS_SPLIT_POSTCODE_READING_H_
