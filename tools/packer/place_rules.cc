/*
 * Tests a place's name, then its state, then its postcode, and returns the words of the first rule
 * broken.
 */
#include "tools/packer/place_rules.h"

#include "placestore/place_data.h"
#include "placestore/state_names.h"

namespace norv::packer {

std::string BrokenPlaceRule(const Place& place) {
  if (place.name.empty()) return "every place needs a name";
  if (place.name.size() > MaxNameLength)
    return "names are at most " + std::to_string(MaxNameLength) + " characters";
  for (char c : place.name) {
    // Bytes of UTF-8 sequences fail here whether char is signed (below ' ') or unsigned (above
    // '~').
    if (c < ' ' || c > '~') return "names hold printable ASCII characters only";
    if (c >= 'a' && c <= 'z') return "names hold no lower-case letters";
  }
  if (place.state < 1 || place.state >= StateNames.size())
    return "state numbers are 1 to " + std::to_string(StateNames.size() - 1);
  if (place.postcode > 9999) return "postcodes have at most four digits";
  return {};
}

}  // namespace norv::packer
