#include "tools/packer/place_packer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"
#include "tools/packer/place_data_view.h"
#include "tools/packer/record_layout.h"

namespace norv::packer {
namespace {

std::vector<Place> ReadBack(const PlaceData& data) {
  SilentListener listener;
  PlaceCursor cursor(listener, data);
  PlaceRecord record;
  std::vector<Place> places;
  while (ReadPlace(cursor, record))
    places.push_back({record.postcode, record.state, std::string(record.name.view())});
  return places;
}

// Made-up places in name order, with names repeated (as one name has several postcodes) and
// names of every length up to 40.
std::vector<Place> MadeUpPlaces(int count) {
  const char* words[] = {"WAR",    "RABIN", "GAL", "KOOMUR", "DABEL",    "YAN",    "GONUL",
                         "TEEWON", "DOO",   "MBA", " CREEK", " HEIGHTS", " NORTH", " "};
  std::vector<Place> places;
  unsigned x = 7;
  auto next = [&](unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 16) % n;
  };
  while (int(places.size()) < count) {
    std::string name = "A" + std::to_string(places.size());
    for (unsigned w = 0, n = next(9); w < n; ++w) name += words[next(14)];
    if (next(5) == 0) name += std::string(40, 'Q');
    name.resize(std::min<size_t>(name.size(), MaxNameLength));
    for (unsigned repeat = 0, n = 1 + next(3); repeat < n; ++repeat)
      places.push_back({uint32_t(next(10000)), 1 + next(8), name});
  }
  places.resize(count);
  return places;
}

// The offset of each record's name in the stream.
std::vector<size_t> NameStarts(const PackedPlaces& packed) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < packed.stream.size(); ++at) {
    at += 3;
    starts.push_back(at);
    while (packed.stream[at] != 0) ++at;
  }
  return starts;
}

// ---- Round trips: what the packer writes, the reader reads back as the list it was given.

TEST(RoundTripTest, ReadsBackListsOfEveryLength) {
  for (int count : {1, 2, 3, 7, 40, 300}) {
    std::vector<Place> places = MadeUpPlaces(count);
    PackedPlaces packed;
    ASSERT_EQ(PackPlaces(places, {.blockSize = 0}, packed), "") << count;
    for (auto pieces : {PlaceDataView::Pieces::With, PlaceDataView::Pieces::Without}) {
      PlaceDataView view(packed, pieces);
      EXPECT_EQ(ReadBack(view.data()), places) << count;
    }
  }
}

// Many block sizes put every kind of record, long names included, across both seams.
TEST(RoundTripTest, ReadsBackRecordsAcrossBothSeamsAtEveryBlockSize) {
  std::vector<Place> places = MadeUpPlaces(120);
  PackedPlaces smallest;
  ASSERT_EQ(PackPlaces(places, {.blockSize = 0}, smallest), "");
  for (uint32_t blockSize = smallest.blockSize; blockSize < smallest.blockSize + 80; ++blockSize) {
    PackedPlaces packed;
    std::string error = PackPlaces(places, {.blockSize = blockSize}, packed);
    if (error.find("do not fit") != std::string::npos) continue;  // block 3 would be empty
    ASSERT_EQ(error, "") << blockSize;
    for (auto pieces : {PlaceDataView::Pieces::With, PlaceDataView::Pieces::Without}) {
      PlaceDataView view(packed, pieces);
      EXPECT_EQ(ReadBack(view.data()), places) << blockSize;
    }
  }
}

// ---- Names at the ends of blocks

// Places whose names are "AB" repeated (each fragment of which may be spelt out instead, one
// byte more), then one long name that cannot be packed smaller than its 30 characters.
std::vector<Place> PlacesBeforeALongName(int before, const std::string& shortName) {
  std::vector<Place> places;
  for (int i = 0; i < before; ++i) places.push_back({uint32_t(i), 1, shortName + char('A' + i)});
  places.push_back({9999, 8, std::string(30, 'Z')});
  // Short names after it, to about 250 bytes in all: into block 3 of blocks of 100.
  for (size_t size = before * 8 + 34; size < 250; size += 4 + places.back().name.size())
    places.push_back({uint32_t(size), 2, "T" + std::to_string(size)});
  return places;
}

FragmentList AbTable() {
  FragmentList table;
  table[0] = "AB";
  return table;
}

TEST(TailLimitTest, MovesANameThatWouldRunPastTheBlockEndUpToTheTailLimit) {
  constexpr uint32_t blockSize = 100;
  const size_t tailLimitOffset = blockSize - TailMargin - 1;
  int moved = 0;
  for (int before = 0; before < 20; ++before) {
    std::vector<Place> places = PlacesBeforeALongName(before, "ABABAB");
    PackedPlaces packed;
    ASSERT_EQ(PackPlaces(places, {.blockSize = blockSize, .fragments = AbTable()}, packed), "");
    // Laid end to end as packed, the long name would start here.
    size_t asPacked = size_t(before) * (3 + 4 + 1) + 3;
    size_t start = NameStarts(packed)[before];
    if (asPacked < tailLimitOffset && asPacked + 30 >= blockSize) {
      EXPECT_EQ(start, tailLimitOffset) << before;
      ++moved;
    } else {
      EXPECT_EQ(start, asPacked) << before;
    }
    PlaceDataView view(packed);
    EXPECT_EQ(ReadBack(view.data()), places) << before;
  }
  EXPECT_GT(moved, 0);
}

TEST(TailLimitTest, FailsNamingThePlaceWhenNoNameBeforeCanTakeMoreBytes) {
  // No fragments: every name has one packing only. Six records of 12 bytes put the long name's
  // first byte at offset 75, below the tail limit (80), and its end past the block's.
  std::vector<Place> places = PlacesBeforeALongName(6, "CDCDCDC");
  PackedPlaces packed;
  std::string error = PackPlaces(places, {.blockSize = 100, .fragments = FragmentList{}}, packed);
  EXPECT_NE(error.find("place " + std::string(30, 'Z') + " ACT 9999"), std::string::npos) << error;
  EXPECT_NE(error.find("tail limit of block 1"), std::string::npos) << error;
  EXPECT_TRUE(packed.stream.empty());
}

// ---- Packing

TEST(PackTest, WritesAnEmptyPackedNameForANameEqualToTheOneBefore) {
  std::vector<Place> places = {
      {2000, 1, "SYDNEY"}, {2001, 1, "SYDNEY"}, {2600, 8, "CANBERRA"}, {2000, 1, "SYDNEY"}};
  PackedPlaces packed;
  ASSERT_EQ(PackPlaces(places, {.blockSize = 0}, packed), "");
  std::vector<size_t> starts = NameStarts(packed);
  EXPECT_NE(packed.stream[starts[0]], 0);
  EXPECT_EQ(packed.stream[starts[1]], 0);
  EXPECT_NE(packed.stream[starts[3]], 0) << "only the name just before counts";
  EXPECT_EQ(ReadBack(PlaceDataView(packed).data()), places);
}

TEST(PackTest, CountsTheFragmentsThePackedNamesUse) {
  std::vector<Place> places = {{1, 1, "ABXAB"}, {2, 1, "CDCD"}, {3, 1, "EF"}};
  FragmentList table;
  table[0] = "AB";
  table[1] = "CD";
  table[2] = "GH";
  PackedPlaces packed;
  ASSERT_EQ(PackPlaces(places, {.blockSize = 0, .fragments = table}, packed), "");
  EXPECT_EQ(packed.fragmentsUsed, 2);
}

struct FailureCase {
  const char* what;
  std::vector<Place> places;
  PackOptions options;
  const char* message;  // a part of it
};

std::vector<FailureCase> FailureCases() {
  FragmentList longEntry;
  longEntry[5] = std::string(16, 'L');
  return {
      {"a broken rule",
       {{4552, 4, "MALENY"}, {4552, 4, "Maleny"}},
       {},
       "place Maleny QLD 4552: names hold no lower-case"},
      {"a state outside 1 to 8",
       {{800, 9, "DARWIN"}},
       {},
       "place DARWIN state 9 0800: state numbers"},
      {"a postcode of five digits", {{10000, 1, "X"}}, {}, "X NSW 10000: postcodes"},
      {"too few bytes for three blocks",
       {{1, 1, "A"}, {2, 1, "B"}},
       {.blockSize = 100},
       "do not fit three blocks of 100"},
      {"too many bytes for three blocks",
       MadeUpPlaces(100),
       {.blockSize = 50},
       "do not fit three blocks of 50"},
      {"a fragment of 16 characters",
       {{1, 1, "A"}},
       {.blockSize = 0, .fragments = longEntry},
       "longer than 15"},
      {"no places", {}, {.blockSize = 0}, "no places"},
      {"a block size over 16 bits", {{1, 1, "A"}}, {.blockSize = 70000}, "block size"},
  };
}

TEST(PackTest, FailsWithAMessageNamingThePlaceAndTheRule) {
  for (const FailureCase& c : FailureCases()) {
    PackedPlaces packed;
    std::string error = PackPlaces(c.places, c.options, packed);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(packed.stream.empty()) << c.what;
  }
}

}  // namespace
}  // namespace norv::packer
