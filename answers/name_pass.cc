#include "answers/name_pass.h"

#include "answers/fallback_filters.h"
#include "answers/group_letters.h"
#include "placestore/name_filter.h"
#include "placestore/silent_listener.h"

namespace norv {

namespace {

// The pass, with `mayMatch` asked of each name, or, where `byLetters` is given, that instead.
void Pass(const PlaceData& places, uint32_t letters,
          FunctionRef<bool(const PlaceSeenPacked&)> mayMatch,
          FunctionRef<bool(const PlaceRecord&)> visit, const FallbackFilters* byLetters,
          std::string_view holds) {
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
    const uint32_t group = uint32_t((masks - places.masks->masks) / GroupSize);
    candidates = byLetters->Wanted(group, candidates);
    if (candidates == 0) return 0u;
    const uint32_t* const folded = store.Folded(group, candidates).folded;
    unsigned passed = 0;
    if (CountOfLetters(candidates) >= 6) {
      passed = byLetters->MayMatchGroup(masks, folded) & candidates;
    } else {
      for (unsigned left = candidates; left != 0; left &= left - 1) {
        const int j = __builtin_ctz(left);
        if (byLetters->MayMatchFolded(masks[j] & LetterBits, folded[j])) passed |= 1u << j;
      }
    }
    if (passed == 0 || !byLetters->WantsWordStarts()) return passed;
    return byLetters->WithWordStarts(passed, store.Starts(group, passed).starts);
  };
  ForEachNameCandidate(
      cursor, place, NameWants(letters, holds), mayMatchGroup,
      [&](uint16_t postcode, const uint8_t* packed, size_t size, uint32_t held) {
        if (byLetters != nullptr) return byGroup || byLetters->MayMatchLetters(held);
        return mayMatch({postcode, held, packed, size});
      },
      [&](const PlaceRecord& record) { return visit(record); });
}

}  // namespace

void PassOverNames(const PlaceData& places, uint32_t letters,
                   FunctionRef<bool(const PlaceSeenPacked&)> mayMatch,
                   FunctionRef<bool(const PlaceRecord&)> visit, std::string_view holds) {
  Pass(places, letters, mayMatch, visit, nullptr, holds);
}

void PassOverNames(const PlaceData& places, uint32_t letters, const FallbackFilters& filters,
                   FunctionRef<bool(const PlaceRecord&)> visit) {
  auto unasked = [](const PlaceSeenPacked&) { return true; };
  Pass(places, letters, unasked, visit, &filters, {});
}

void PassOverPostcode(const PlaceData& places, uint16_t postcode,
                      FunctionRef<bool(const PlaceRecord&)> visit) {
  SilentListener silent;
  PlaceCursor cursor(silent, places);
  PlaceRecord place;
  ForEachCodeCandidate(
      cursor, place, [&](uint16_t code) { return code == postcode; },
      [&](const PlaceRecord& record) { return visit(record); });
}

void PassOverNamesHolding(const PlaceData& places, std::string_view text,
                          FunctionRef<bool(const PlaceRecord&)> visit) {
  const NameFilter filter(text, places.fragments);
  auto mayMatch = [&](const PlaceSeenPacked& seen) {
    return filter.MayHold(seen.packed, seen.size);
  };
  PassOverNames(places, LettersOf(text), mayMatch, visit, text);
}

}  // namespace norv
