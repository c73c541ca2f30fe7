// The searches with their filters, which let them skip records before their names are
// unpacked: each must pass every record that the plain search finds, over the real list, for
// every query.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "driver/query.h"
#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/piece_table.h"
#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"
#include "text/buffer_search.h"

namespace norv {
namespace {

struct Found {
  uint16_t postcode;
  uint8_t state;
  std::string name;
  bool operator==(const Found&) const = default;
};

// The real list, as a plain pass reads it.
const std::vector<Found>& AllPlaces() {
  static const std::vector<Found> places = [] {
    std::vector<Found> all;
    SilentListener listener;
    PlaceCursor cursor(listener);
    PlaceRecord record;
    ForEachPlace(cursor, record, [&](const PlaceRecord& r) {
      all.push_back({r.postcode, r.state, std::string(r.name.view())});
      return true;
    });
    return all;
  }();
  return places;
}

// Every query of one and two characters over those in names and postcodes (and a few
// others), and some thousands of random ones: pieces of real names and random strings.
std::vector<std::string> Queries() {
  std::string alphabet;
  for (int c = 33; c < 256; ++c)
    if (!(c >= 'a' && c <= 'z')) alphabet += char(c);
  std::vector<std::string> queries;
  for (char a : alphabet) queries.push_back(std::string(1, a));
  const std::string common = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '-.()&/";
  for (char a : common)
    for (char b : common)
      if (a != ' ' && b != ' ') queries.push_back(std::string{a, b});
  std::mt19937 random(11);
  const std::vector<Found>& places = AllPlaces();
  for (int i = 0; i < 2000; ++i) {
    const std::string& name = places[random() % places.size()].name;
    if (i % 3 != 0 && !name.empty()) {
      size_t start = random() % name.size();
      queries.push_back(name.substr(start, 1 + random() % 12));
    } else {
      std::string query(1 + random() % 6, ' ');
      for (char& c : query) c = "AEILMNORSTUY-'"[random() % 14];
      queries.push_back(query);
    }
  }
  return queries;
}

// A pass as the search makes it, with the filter asked first, against the plain search of
// every record.
template <typename MayMatch, typename Matches>
void ExpectSameFinds(const std::string& query, MayMatch mayMatch, Matches matches) {
  std::vector<Found> plain;
  for (const Found& place : AllPlaces())
    if (matches(place)) plain.push_back(place);
  std::vector<Found> filtered;
  SilentListener listener;
  PlaceCursor cursor(listener);
  PlaceRecord record;
  ForEachCandidate(cursor, record, mayMatch, [&](const PlaceRecord& r) {
    Found place{r.postcode, r.state, std::string(r.name.view())};
    if (matches(place)) filtered.push_back(place);
    return true;
  });
  ASSERT_EQ(filtered, plain) << query;
}

TEST(NameFilter, PassesEveryPlaceThePlainSearchFindsInTheRealList) {
  for (const std::string& query : Queries()) {
    const NameFilter filter(query, CompiledPlaceData().fragments);
    ExpectSameFinds(
        query,
        [&](uint16_t, const uint8_t* packed, size_t size) { return filter.MayHold(packed, size); },
        [&](const Found& place) { return FirstOccurrence(place.name, query) > 0; });
  }
}

TEST(CodeFilter, PassesEveryPlaceThePlainSearchFindsInTheRealList) {
  std::vector<std::string> queries;
  for (char a = '0'; a <= '9'; ++a) {
    queries.push_back(std::string(1, a));
    for (char b = '0'; b <= '9'; ++b) queries.push_back(std::string{a, b});
  }
  std::mt19937 random(11);
  for (int i = 0; i < 500; ++i) {
    uint16_t postcode = AllPlaces()[random() % AllPlaces().size()].postcode;
    std::string text(CodeText(postcode).view());
    size_t start = random() % text.size();
    queries.push_back(text.substr(start, 1 + random() % (text.size() - start)));
  }
  for (const std::string& query : queries) {
    const CodeFilter filter(query);
    ExpectSameFinds(
        query, [&](uint16_t postcode, const uint8_t*, size_t) { return filter.MayHold(postcode); },
        [&](const Found& place) {
          return FirstOccurrence(CodeText(place.postcode).view(), query) > 0;
        });
  }
}

}  // namespace
}  // namespace norv
