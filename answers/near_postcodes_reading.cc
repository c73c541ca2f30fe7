#include "answers/near_postcodes_reading.h"

#include "answers/name_pass.h"
#include "placestore/code_text.h"

namespace norv {

bool NearPostcodesReading::IsNear(uint16_t postcode) const {
  bool near = false;
  for (uint16_t code : codes_) near = near || code == postcode;
  return near;
}

bool NearPostcodesReading::Answers(size_t, Where where) {
  const std::string_view number = query_.query;
  if (!query_.byPostcode || where != Where::Given || number.size() != 5) return false;
  for (size_t skip = 0; skip < 5; ++skip) {
    uint16_t code = 0;
    for (size_t i = 0; i < 5; ++i) {
      if (number[i] < '0' || number[i] > '9') return false;
      if (i != skip) code = uint16_t(code * 10 + (number[i] - '0'));
    }
    codes_[skip] = code;
  }
  kept_.Clear();
  auto any = [](const uint8_t*, size_t) { return true; };
  auto visit = [&](const PlaceRecord& record) {
    if (IsNear(record.postcode)) kept_.Keep(record);
    return true;
  };
  PassOverNames(places_, 0, any, visit);
  return kept_.Size() > 0;
}

void NearPostcodesReading::Head(HeadingText& text, size_t, Where) const {
  text.Append("postcodes one digit from ");
  text.Append(query_.query);
  text.Append(':');
}

bool NearPostcodesReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = CodeWidth;
  return IsNear(record.postcode);
}

}  // namespace norv
