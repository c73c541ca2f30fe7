// The packer's input: a list of places, as read from data/places.csv.
//
// The CSV text starts with a header line "postcode,state,name"; each following line holds a
// postcode of 1 to 4 digits, a state abbreviation (NSW, VIC, SA, QLD, WA, NT, TAS, ACT) and a
// name. A field may be enclosed in double quotes, with "" standing for one quote inside it.
#ifndef NORV_TOOLS_PACKER_PLACE_LIST_H_
#define NORV_TOOLS_PACKER_PLACE_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norv::packer {

// Wider than the stored fields, so that a list built in code can hold values the data rules
// reject and the packer can say which place breaks which rule.
struct Place {
  uint32_t postcode = 0;
  uint32_t state = 0;
  std::string name;

  bool operator==(const Place&) const = default;
};

// "MALENY QLD 4552": how messages name a place.
std::string DescribePlace(const Place& place);

// Appends the places of `csv` to `places`. Returns an empty string, or a message that starts
// with the line number of the first line that cannot be read.
std::string ParsePlaceCsv(std::string_view csv, std::vector<Place>& places);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_PLACE_LIST_H_
