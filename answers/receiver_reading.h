// The large-volume receivers (receiver_data.h): organisations with postcodes of their own,
// found by the whole name part, or by postcode for a number or a query of place words only.
// Their own list, and a heading that says they are no places:
// "large-volume receivers (organisations, not places):".
#ifndef NORV_ANSWERS_RECEIVER_READING_H_
#define NORV_ANSWERS_RECEIVER_READING_H_

#include <string_view>

#include "answers/reading.h"

namespace norv {

inline constexpr std::string_view ReceiversHeading =
    "large-volume receivers (organisations, not places):";

class ReceiverReading : public Reading {
 public:
  explicit ReceiverReading(const ReadingArgs& args) : Reading(args), receivers_(args.receivers) {}

  std::string_view Word() const override { return "receiver"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;
  const PlaceData* OwnList() const override { return &receivers_; }
  bool ListsByCode() const override { return ByCode(); }

 private:
  bool ByCode() const { return query_.byPostcode || query_.words.runCount == 0; }

  const PlaceData& receivers_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_RECEIVER_READING_H_
