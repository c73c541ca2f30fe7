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
  // The letter filter takes a group whose masks leave many candidates whole, and each
  // candidate of the others: whole, a group costs some 6 candidates' tests.
  bool groupTested = false;
  auto mayMatchGroup = [&](const uint32_t* masks, unsigned candidates) {
    groupTested = byLetters != nullptr && CountOfLetters(candidates) >= 10;
    return groupTested ? byLetters->MayMatchGroup(masks) : ~0u;
  };
  // Without the record masks (a list made without them) every letter is taken as held.
  ForEachNameCandidate(
      cursor, place, letters, mayMatchGroup,
      [&](uint16_t postcode, const uint8_t* packed, size_t size, uint32_t held) {
        if (byLetters != nullptr && !groupTested && !byLetters->MayMatchLetters(held))
          return false;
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
