#include "driver/place_search.h"

#include <algorithm>

#include "answers/fallback_run.h"
#include "driver/query.h"
#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/receiver_data.h"
#include "text/buffer_search.h"

namespace norv {

namespace {

// The end of a pass that went through every place: a listing without a match says so, with
// what a looser reading of the query finds. A listing that an Esc stops ends at its last line.
void EndPass(Listing& listing, const PlaceData& places, std::string_view query, QueryKind kind,
             bool found) {
  listing.EndOfPass();
  if (found) return;
  AnswerNotFound(listing, places, CompiledReceiverData(), query, kind);
}

// The searches list every match. They test each record's stored form first (the record masks,
// then the filters), so that only the few records that may match have their names unpacked
// and searched.
void NameSearch(Listing& listing, PlaceCursor& cursor, PlaceRecord& place, std::string_view query) {
  bool found = false;
  const NameFilter filter(query, cursor.data->fragments);
  const BufferSearch search(query);
  // The masks test the query's letters; for a query of nothing else the filter would learn
  // nothing more, and leaving it out saves 23 instructions per result line (callgrind,
  // `norv e`).
  const bool lettersOnly =
      std::all_of(query.begin(), query.end(), [](char c) { return LetterBit(c) != 0; });
  auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
    return lettersOnly || filter.MayHold(packed, size);
  };
  auto visit = [&](const PlaceRecord& record) {
    size_t p = search.FirstOccurrence(record.name.chars, record.name.length);
    if (p == 0) return true;
    found = true;
    return listing.NameMatch(record, p, query.size());
  };
  if (ForEachNameCandidate(cursor, place, NameWants(LettersOf(query), query), mayMatch, visit))
    EndPass(listing, *cursor.data, query, QueryKind::Name, found);
}

void CodeSearch(Listing& listing, PlaceCursor& cursor, PlaceRecord& place, std::string_view query) {
  bool found = false;
  const CodeFilter filter(query);
  auto mayMatch = [&](uint16_t postcode) { return filter.MayHold(postcode); };
  auto visit = [&](const PlaceRecord& record) {
    CodeTextBuffer code = CodeText(record.postcode);
    size_t p = FirstOccurrence(code.view(), query);
    if (p == 0) return true;
    found = true;
    return listing.CodeMatch(record, code.view(), p, query.size());
  };
  if (ForEachCodeCandidate(cursor, place, mayMatch, visit))
    EndPass(listing, *cursor.data, query, QueryKind::Postcode, found);
}

}  // namespace

void SearchPlaces(std::string_view query, Listing& listing, BlockListener& listener,
                  const PlaceData& places) {
  PlaceCursor cursor(listener, places);
  PlaceRecord place;
  if (ChooseSearchMode(query) == SearchMode::CodeSearch) {
    CodeSearch(listing, cursor, place, query);
  } else {
    NameSearch(listing, cursor, place, query);
  }
}

}  // namespace norv
