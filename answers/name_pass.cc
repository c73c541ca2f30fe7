#include "answers/name_pass.h"

#include "answers/fallback_filters.h"
#include "answers/reading.h"
#include "placestore/name_filter.h"
#include "placestore/silent_listener.h"

namespace norv {

void PassOverNames(const PlaceData& places, uint32_t letters,
                   FunctionRef<bool(const PlaceSeenPacked&)> mayMatch,
                   FunctionRef<bool(const PlaceRecord&)> visit, const FallbackFilters* byLetters) {
  SilentListener silent;
  PlaceCursor cursor(silent, places);
  PlaceRecord place;
  // Without the record masks (a list made without them) every letter is taken as held.
  ForEachNameCandidate(
      cursor, place, letters,
      [&](uint16_t postcode, const uint8_t* packed, size_t size, uint32_t held) {
        if (byLetters != nullptr && !byLetters->MayMatchLetters(held)) return false;
        return mayMatch({postcode, held, packed, size});
      },
      [&](const PlaceRecord& record) { return visit(record); });
}

void PassOverNamesHolding(const PlaceData& places, std::string_view text,
                          FunctionRef<bool(const PlaceRecord&)> visit) {
  const NameFilter filter(text, places.fragments);
  auto mayMatch = [&](const PlaceSeenPacked& seen) {
    return filter.MayHold(seen.packed, seen.size);
  };
  PassOverNames(places, LettersOf(text), mayMatch, visit);
}

}  // namespace norv
