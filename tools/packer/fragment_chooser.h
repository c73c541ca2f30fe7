// Choosing the fragment table: the FragmentCount texts of 2 to MaxFragmentLength characters
// that, with each name packed optimally, make the packed names the smallest.
//
// Candidates are the substrings that occur at least twice among the names. A fragment's worth
// is measured, not guessed: its gain is the number of bytes it saves when every name that
// holds it is packed again, optimally, with the fragment added to the table. The table is
// filled greedily by gain and then refined by swapping out the fragment that costs least to
// lose for a better candidate, as long as that makes the names smaller.
#ifndef NORV_TOOLS_PACKER_FRAGMENT_CHOOSER_H_
#define NORV_TOOLS_PACKER_FRAGMENT_CHOOSER_H_

#include <string_view>
#include <vector>

#include "tools/packer/name_packer.h"

namespace norv::packer {

// Entries that nothing needs are empty. The table depends only on `names` (in any order of
// equal input, the same table), so that a build is reproducible.
// REQUIRES: every name holds 1 to MaxNameLength printable ASCII characters.
FragmentList ChooseFragments(const std::vector<std::string_view>& names);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_FRAGMENT_CHOOSER_H_
