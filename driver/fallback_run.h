// What norv says when a search finds nothing: the not-found line, exactly as always, and then,
// where a looser reading of the query finds something, one heading line that says how the
// query was read and the result lines of that reading, paged as any listing.
//
// The readings, in order; the first that finds places answers:
//
//   1. place words (place_words.h): the name narrowed to a state and a postcode
//      "RICHMOND in VIC:", "FITZROY in VIC 3065:", "in QLD 4552:"; where the name is
//      elsewhere only, those places: "MALENY, not in NSW:"
//   2. spellings (spelling_folds.h), with the place words: "as MOUNT ISA:"
//   3. nearest names (nearest_names.h), with both: "nearest names to PARRAMATA:"
//   4. the large-volume receivers (receiver_data.h), by name or postcode:
//      "large-volume receivers (organisations, not places):"
//
// Where none finds anything, the not-found line is all: a doubtful answer would be worse than
// none.
#ifndef NORV_DRIVER_FALLBACK_RUN_H_
#define NORV_DRIVER_FALLBACK_RUN_H_

#include <string_view>

#include "driver/listing.h"
#include "placestore/place_data.h"

namespace norv {

inline constexpr std::string_view ReceiversHeading =
    "large-volume receivers (organisations, not places):";

// Hands `listing` the not-found line of `query`, for which the search over `places` has found
// nothing, and whatever the readings above find in `places` and `receivers`: the heading and
// the reading's places. A listing that stops (an Esc at a prompt) ends the answer there.
void AnswerNotFound(Listing& listing, const PlaceData& places, const PlaceData& receivers,
                    std::string_view query);

}  // namespace norv

#endif  // NORV_DRIVER_FALLBACK_RUN_H_
