#include "answers/name_pass.h"

#include "answers/fallback_filters.h"
#include "answers/group_letters.h"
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
  // The letter filter decides for a group at a time from the letters its names hold with
  // those the folds bring in: with SSE2 for a group of many candidates, one by one for a group of
  // few. Without the record masks (a list made without them) it is asked of each name, with
  // every letter taken as held.
  GroupLetterStore store(places);
  bool byGroup = false;
  auto mayMatchGroup = [&](const uint32_t* masks, unsigned candidates) {
    if (byLetters == nullptr) return ~0u;
    byGroup = true;
    const GroupLetters& letters = store.Of(uint32_t((masks - places.masks->masks) / GroupSize));
    if (CountOfLetters(candidates) >= 6) return byLetters->MayMatchGroup(masks, letters);
    unsigned passed = 0;
    for (unsigned left = candidates; left != 0; left &= left - 1) {
      const int j = __builtin_ctz(left);
      if (byLetters->MayMatchInGroup(masks[j] & LetterBits, letters.folded[j], letters.starts[j]))
        passed |= 1u << j;
    }
    return passed;
  };
  ForEachNameCandidate(
      cursor, place, letters, mayMatchGroup,
      [&](uint16_t postcode, const uint8_t* packed, size_t size, uint32_t held) {
        if (byLetters != nullptr && !byGroup && !byLetters->MayMatchLetters(held)) return false;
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
