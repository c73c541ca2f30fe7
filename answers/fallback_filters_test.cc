#include "answers/fallback_filters.h"

#include <gtest/gtest.h>

#include <string>

#include "placestore/place_reader.h"
#include "text/buffer_search.h"

namespace norv {
namespace {

class NoListener : public BlockListener {
 public:
  void BlockEntered(uint16_t) override {}
};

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
  };
  const PlaceData& data = CompiledPlaceData();
  for (const auto& [query, leastRuledOut] : cases) {
    SCOPED_TRACE(query);
    const PlaceWords words = ReadPlaceWords(query);
    FoldedText runs[PlaceWords::MostRuns];
    for (size_t r = 0; r < words.runCount; ++r) FoldSpelling(words.runs[r].view(), runs[r]);
    const NearestSearch nearest(runs[0].view());
    const FallbackFilters filters(words, runs[words.runCount - 1], &nearest, data.fragments);
    NoListener listener;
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
          if (nearest.Applies()) {
            EXPECT_GT(nearest.Distance(name.view()), nearest.MostEdits()) << place.name.view();
          }
          return true;
        });
    EXPECT_GT(tested, 10000u);
    EXPECT_GT(double(ruledOut), leastRuledOut * double(tested));
  }
}

}  // namespace
}  // namespace norv
