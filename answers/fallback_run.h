// What norv says when a search finds nothing: the not-found line, exactly as always, and then,
// where a looser reading of the query finds something, one heading line that says how the
// query was read and the result lines of that reading, paged as any listing. The readings and
// their order are in readings.h.
#ifndef NORV_ANSWERS_FALLBACK_RUN_H_
#define NORV_ANSWERS_FALLBACK_RUN_H_

#include <string_view>

#include "answers/query_reading.h"
#include "placestore/place_data.h"
#include "report/listing.h"

namespace norv {

// Hands `listing` the not-found line of `query`, for which the search over `places` (as
// `kind` says) has found nothing, and whatever the readings find in `places` and `receivers`:
// the heading, with the reading's word, and the reading's places. A listing that stops (an
// Esc at a prompt) ends the answer there.
void AnswerNotFound(Listing& listing, const PlaceData& places, const PlaceData& receivers,
                    std::string_view query, QueryKind kind);

// Says that the run answers many queries (a list of them): what the passes work out of each
// stored name is then kept through the run. Called once, before the first query.
void AnswerManyQueries();

}  // namespace norv

#endif  // NORV_ANSWERS_FALLBACK_RUN_H_
