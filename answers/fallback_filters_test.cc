#include "answers/fallback_filters.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/near_words.h"
#include "answers/word_folds.h"
#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"
#include "tests/support/place_fixture.h"
#include "text/buffer_search.h"

namespace norv {
namespace {

// Over the compiled places: no name that the fallback's tests accept is ruled out from its
// stored form, and most of the others are.
TEST(FallbackFilters, RuleOutOnlyNamesThatNoReadingCanMatch) {
  const std::pair<std::string, double> cases[] = {
      {"RICHMOND VIC", 0.9},
      {"MT ISA", 0.5},
      {"PARRAMATA", 0.3},
      {"GLENWAVERLEY", 0.5},
      {"OCONNOR", 0.5},
      {"SAINT KILDA", 0.5},
      {"PT LINCOLN", 0.5},
      {"NTH SYDNEY", 0.5},
      {"STH YARRA", 0.5},
      {"WOLLONGOG", 0.3},
      {"12 SMITH ST FITZROY VIC", 0.5},
      {"DOUGLAS DALY", 0.5},
      // A run of no letter wants no letter of a name: every name passes, MURRAY LOCK NO 9 too.
      {"9 NSW", -1.0},
  };
  const PlaceData& data = CompiledPlaceData();
  for (const auto& [query, leastRuledOut] : cases) {
    SCOPED_TRACE(query);
    const PlaceWords words = ReadPlaceWords(query);
    FoldedText runs[PlaceWords::MostRuns];
    for (size_t r = 0; r < words.runCount; ++r) FoldSpelling(words.runs[r].view(), runs[r]);
    const NearestSearch nearest(runs[0].view());
    const NearWords near(runs[0]);
    const FallbackFilters filters(words, runs[words.runCount - 1], &nearest, data.fragments);
    SilentListener listener;
    PlaceCursor cursor(listener, data);
    PlaceRecord record;
    bool asked = false, passed = false;
    size_t tested = 0, ruledOut = 0;
    ForEachCandidate(
        cursor, record,
        [&](uint16_t, const uint8_t* packed, size_t size) {
          asked = true;
          passed = filters.MayMatch(packed, size);
          return true;
        },
        [&](const PlaceRecord& place) {
          if (!asked) return true;
          asked = false;
          ++tested;
          if (passed) return true;
          ++ruledOut;
          FoldedText name;
          FoldSpelling(place.name.view(), name);
          for (size_t r = 0; r < words.runCount; ++r) {
            EXPECT_EQ(FirstOccurrence(place.name.view(), words.runs[r].view()), 0u)
                << place.name.view();
            if (runs[r].length >= 3) {
              EXPECT_EQ(name.view().find(runs[r].view()), std::string_view::npos)
                  << place.name.view();
            }
          }
          if (near.Applies()) {
            FoldedText key;
            FoldName(place.name.view(), key);
            EXPECT_GT(near.Of(key).distance, near.MostEdits()) << place.name.view();
          }
          return true;
        });
    EXPECT_GT(tested, 10000u);
    EXPECT_GT(double(ruledOut), leastRuledOut * double(tested));
  }
}

// Each word fold, with the nearest names out of the way (they let through many names on
// their own): a stored name that holds the fold's word passes the filter of the query that
// writes the other word, though it lacks letters of that word (MT ZZ for MOUNT ZZ).
TEST(FallbackFilters, PassANameThatHoldsAFoldsWordForTheQueryOfItsOtherWord) {
  std::vector<testing::FixturePlace> places;
  // Around each, in its own postcode (a list is in postcode order), names that keep it clear
  // of the block seams, where the pass reads a record without asking the filter.
  for (int i = 0; i < 4; ++i) places.push_back({3000, 2, "AAAAAAAA" + std::string(i, 'A')});
  uint16_t postcode = 4000;
  for (const WordFold& fold : WordFolds) {
    for (int i = 0; i < 3; ++i) places.push_back({postcode, 4, "AAAAAAAA" + std::string(i, 'A')});
    places.push_back({postcode++, 4, std::string(fold.from) + " ZZ"});
  }
  for (int i = 0; i < 4; ++i) places.push_back({5000, 4, "AAAAAAAA" + std::string(i, 'A')});
  const testing::PlaceFixture fixture(places);
  const NearestSearch noNearest{std::string_view()};
  ASSERT_FALSE(noNearest.Applies());
  for (const WordFold& fold : WordFolds) {
    const std::string query = std::string(fold.to) + " ZZ";
    SCOPED_TRACE(query);
    const PlaceWords words = ReadPlaceWords(query);
    ASSERT_EQ(words.runCount, 1u);
    FoldedText run, name;
    FoldSpelling(words.runs[0].view(), run);
    const std::string stored = std::string(fold.from) + " ZZ";
    FoldSpelling(stored, name);
    ASSERT_EQ(name.view(), run.view());  // the spelling reading would find the name
    const FallbackFilters filters(words, run, &noNearest, fixture.data().fragments);
    SilentListener listener;
    PlaceCursor cursor(listener, fixture.data());
    PlaceRecord record;
    bool asked = false, passed = false, found = false;
    ForEachCandidate(
        cursor, record,
        [&](uint16_t, const uint8_t* packed, size_t size) {
          asked = true;
          passed = filters.MayMatch(packed, size);
          return true;
        },
        [&](const PlaceRecord& place) {
          const bool tested = asked;
          asked = false;
          if (place.name.view() != stored) return true;
          if (!tested) return true;
          found = true;
          EXPECT_TRUE(passed) << place.name.view();
          return true;
        });
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace norv
