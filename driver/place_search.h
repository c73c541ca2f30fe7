// The search of one query over every place, whatever its lines are laid out as: the name
// search or the code search, and where neither finds anything, the answers after a not-found
// line (fallback_run.h).
#ifndef NORV_DRIVER_PLACE_SEARCH_H_
#define NORV_DRIVER_PLACE_SEARCH_H_

#include <string_view>

#include "placestore/place_data.h"
#include "placestore/place_reader.h"
#include "report/listing.h"

namespace norv {

// Searches `places` for `query` (not empty): a code search when it is a whole number, a name
// search otherwise ("*" too: the export is the command line's, see driver.cc). Each match goes
// to `listing` as it is found; `listener` is told of each block the pass enters. A pass that
// `listing` does not stop ends with its EndOfPass, then, if nothing matched, the answers.
void SearchPlaces(std::string_view query, Listing& listing, BlockListener& listener,
                  const PlaceData& places);

}  // namespace norv

#endif  // NORV_DRIVER_PLACE_SEARCH_H_
