#include "answers/name_pass.h"

#include "answers/reading.h"
#include "placestore/name_filter.h"

namespace norv {

void PassOverNames(const PlaceData& places, uint32_t letters,
                   FunctionRef<bool(const uint8_t*, size_t)> mayMatch,
                   FunctionRef<bool(const PlaceRecord&)> visit) {
  SilentListener silent;
  PlaceCursor cursor(silent, places);
  PlaceRecord place;
  ForEachNameCandidate(
      cursor, place, letters,
      [&](uint16_t, const uint8_t* packed, size_t size) { return mayMatch(packed, size); },
      [&](const PlaceRecord& record) { return visit(record); });
}

void PassOverNamesHolding(const PlaceData& places, std::string_view text,
                          FunctionRef<bool(const PlaceRecord&)> visit) {
  const NameFilter filter(text, places.fragments);
  auto mayMatch = [&](const uint8_t* packed, size_t size) { return filter.MayHold(packed, size); };
  PassOverNames(places, LettersOf(text), mayMatch, visit);
}

}  // namespace norv
