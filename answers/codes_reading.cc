#include "answers/codes_reading.h"

#include "answers/name_pass.h"
#include "placestore/code_text.h"

namespace norv {

bool CodesReading::Has(uint16_t postcode) const {
  for (size_t i = 0; i < count_; ++i)
    if (codes_[i] == postcode) return true;
  return false;
}

bool CodesReading::FindPlaces() {
  kept_.Clear();
  // The filter is not asked of every record (one whose packed name is empty, say): the visit
  // decides too.
  auto mayMatch = [&](const PlaceSeenPacked& seen) { return Has(seen.postcode); };
  auto visit = [&](const PlaceRecord& record) {
    if (Has(record.postcode)) kept_.Keep(record);
    return true;
  };
  PassOverNames(places_, 0, mayMatch, visit);
  return kept_.Size() > 0;
}

bool CodesReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = CodeWidth;
  return Has(record.postcode);
}

long DigitsValue(std::string_view text) {
  long value = text.empty() ? -1 : 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace norv
