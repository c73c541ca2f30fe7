// The readings of a not-found query and their order: the one list of them. The first reading
// in the order that finds places answers; where none does, the not-found line is all, for a
// doubtful answer would be worse than none.
//
// To add a reading: a class of its own (reading.h says what it is), a member in Readings::all_
// below, and a line in the order (Readings::Decide, readings.cc). A reading that notices names
// which FallbackFilters rules out widens that filter too.
#ifndef NORV_ANSWERS_READINGS_H_
#define NORV_ANSWERS_READINGS_H_

#include <cstddef>
#include <tuple>

#include "answers/kept_places.h"
#include "answers/name_reading.h"
#include "answers/near_postcodes_reading.h"
#include "answers/nearest_reading.h"
#include "answers/other_forms_reading.h"
#include "answers/postcode_reading.h"
#include "answers/query_reading.h"
#include "answers/reading.h"
#include "answers/receiver_reading.h"
#include "answers/short_name_reading.h"
#include "answers/spelling_reading.h"
#include "answers/split_postcode_reading.h"
#include "answers/suburb_reading.h"
#include "placestore/place_data.h"

namespace norv {

// The reading that answers, the run of the name it read and the places it lists; no reading
// where none answers.
struct Choice {
  Reading* reading = nullptr;
  size_t run = 0;
  Where where = Where::Given;
};

class Readings {
 public:
  Readings(const QueryReading& query, const PlaceData& places, const PlaceData& receivers);

  // Makes the passes that the readings need, and asks them in order.
  Choice Decide();

  // The places that the pass kept for the readings that noticed them: every place an answer
  // of the places' list lists, when complete.
  const KeptPlaces& Kept() const { return kept_; }

 private:
  // The pass of all the readings that notice places: each place that the filter lets through is
  // noticed by every reading, in the order of all_.
  void NoticePlaces();
  uint32_t RequiredLetters() const;

  const QueryReading& query_;
  const PlaceData& places_;
  const ReadingArgs args_;
  // Every reading, in the order in which they notice a place.
  std::tuple<NameReading, SpellingReading, OtherFormsReading, PostcodeReading, NearestReading,
             ReceiverReading, ShortNameReading, NearPostcodesReading, SplitPostcodeReading,
             SuburbReading>
      all_;
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_READINGS_H_
