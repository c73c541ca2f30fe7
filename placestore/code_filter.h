// The postcodes whose code text holds the query, found once per run, so that a code search
// tests each record by its postcode alone and unpacks a name only for a match.
#ifndef NORV_PLACESTORE_CODE_FILTER_H_
#define NORV_PLACESTORE_CODE_FILTER_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace norv {

class CodeFilter {
 public:
  explicit CodeFilter(std::string_view query);

  // True when the code text of `postcode` holds the query. A postcode of five digits, which
  // the place data never has, always passes: the real search decides it.
  bool MayHold(uint16_t postcode) const { return postcode >= FourDigitCodes || codes_[postcode]; }

 private:
  static constexpr uint16_t FourDigitCodes = 10000;
  // A byte per postcode rather than a bit: the test per record is then one compare.
  std::array<bool, FourDigitCodes> codes_{};
};

}  // namespace norv

#endif  // NORV_PLACESTORE_CODE_FILTER_H_
