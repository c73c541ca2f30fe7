/*
 * Turns a five-digit query into five four-digit codes in the inherited codes_ and count_, from
 * which FindPlaces decides the answer.
 */
#include "answers/near_postcodes_reading.h"

namespace norv {

bool NearPostcodesReading::Answers(size_t, Where) {
  const std::string_view number = query_.query;
  if (!query_.byPostcode || number.size() != 5 || DigitsValue(number) < 0) return false;
  // 45522 gives 5522, 4522, 4522, 4552 and 4552: equal neighbours repeat a code, and count_ ends
  // at 5.
  for (count_ = 0; count_ < 5; ++count_) {
    unsigned code = 0;
    for (size_t i = 0; i < 5; ++i)
      if (i != count_) code = code * 10 + unsigned(number[i] - '0');
    codes_[count_] = uint16_t(code);
  }
  return FindPlaces();
}

void NearPostcodesReading::Head(HeadingText& text, size_t, Where) const {
  text.Append("postcodes one digit from ");
  text.Append(query_.query);
  text.Append(':');
}

}  // namespace norv
