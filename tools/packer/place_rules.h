// The rules a single place must meet before it can be packed: a name of 1 to MaxNameLength
// printable ASCII characters with no lower-case letter, a state number from 1 to 8 and a
// postcode of at most four digits. (The rules about where names may lie in the blocks are the
// layout's; see record_layout.h.)
#ifndef NORV_TOOLS_PACKER_PLACE_RULES_H_
#define NORV_TOOLS_PACKER_PLACE_RULES_H_

#include <string>

#include "tools/packer/place_list.h"

namespace norv::packer {

// Returns an empty string when `place` meets every rule, else the rule it breaks, in words.
std::string BrokenPlaceRule(const Place& place);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PLACE_RULES_H_
