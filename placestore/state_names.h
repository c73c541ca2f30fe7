// The eight state and territory abbreviations, by state number.
#ifndef NORV_PLACESTORE_STATE_NAMES_H_
#define NORV_PLACESTORE_STATE_NAMES_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace norv {

// Exactly 3 characters each; the two-letter ones begin with a blank, so that columns line up.
// Index 0 is no state; the place data only holds 1 to 8.
inline constexpr std::array<std::string_view, 9> StateNames = {"???", "NSW", "VIC", " SA", "QLD",
                                                               " WA", " NT", "TAS", "ACT"};

inline std::string_view StateName(uint8_t state) {
  return state < StateNames.size() ? StateNames[state] : StateNames[0];
}

// The abbreviation without the blank that lines up a two-letter one ("SA", not " SA"), as a
// heading or a CSV field shows it.
inline std::string_view StateText(uint8_t state) {
  std::string_view name = StateName(state);
  if (name[0] == ' ') name.remove_prefix(1);  // substr would bring in its exception
  return name;
}

}  // namespace norv

#endif  // NORV_PLACESTORE_STATE_NAMES_H_
