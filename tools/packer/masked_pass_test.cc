// The masks as the packer makes them, read by the place store: a test of the two together.
// The passes that the record masks speed up, against the plain pass of ReadPlace over every
// record: for each query the same records found, in the same order, with the listener called
// at the same places among them, and the same end; over the real list, and over small
// made-up data whose blocks are short enough that records cross seams everywhere.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/letter_sets.h"
#include "placestore/name_filter.h"
#include "placestore/place_reader.h"
#include "tools/packer/place_data_view.h"
#include "tools/packer/place_packer.h"

namespace norv {
namespace {

class EventLog : public BlockListener {
 public:
  void BlockEntered(uint16_t finished) override {
    events.push_back("block " + std::to_string(finished));
  }
  std::vector<std::string> events;
};

std::string Describe(const PlaceRecord& r) {
  return std::to_string(r.postcode) + " " + std::to_string(r.state) + " " +
         std::string(r.name.view());
}

using Matches = std::function<bool(const PlaceRecord&)>;
using Visit = std::function<bool(const PlaceRecord&)>;
using Pass = std::function<bool(PlaceCursor&, PlaceRecord&, const Visit&)>;

// The events of a pass that logs each record `matches` accepts and stops after the
// `stopAfter`-th (never, for 0), as a search stops at an Esc.
std::vector<std::string> Events(const PlaceData& data, const Pass& pass, const Matches& matches,
                                size_t stopAfter) {
  EventLog log;
  PlaceCursor cursor(log, data);
  PlaceRecord record;
  size_t found = 0;
  const bool ended = pass(cursor, record, [&](const PlaceRecord& r) {
    if (!matches(r)) return true;
    log.events.push_back(Describe(r));
    return ++found != stopAfter;
  });
  log.events.push_back(ended ? "end" : "stopped");
  if (ended) {
    EXPECT_FALSE(ReadPlace(cursor, record)) << "a pass to the end leaves the cursor there";
  }
  return log.events;
}

bool PlainPass(PlaceCursor& cursor, PlaceRecord& record, const Visit& visit) {
  while (ReadPlace(cursor, record))
    if (!visit(record)) return false;
  return true;
}

void ExpectNameSearchAsPlain(const PlaceData& data, const std::string& query, size_t stopAfter) {
  const NameFilter filter(query, data.fragments);
  Pass masked = [&](PlaceCursor& cursor, PlaceRecord& record, const Visit& visit) {
    return ForEachNameCandidate(
        cursor, record, NameWants(LettersOf(query), query),
        [&](uint16_t, const uint8_t* packed, size_t size) { return filter.MayHold(packed, size); },
        visit);
  };
  Matches matches = [&](const PlaceRecord& r) {
    return r.name.view().find(query) != std::string_view::npos;
  };
  ASSERT_EQ(Events(data, masked, matches, stopAfter), Events(data, PlainPass, matches, stopAfter))
      << "query " << query << ", stopped after " << stopAfter;
}

void ExpectCodeSearchAsPlain(const PlaceData& data, const std::string& query, size_t stopAfter) {
  const CodeFilter filter(query);
  Pass masked = [&](PlaceCursor& cursor, PlaceRecord& record, const Visit& visit) {
    return ForEachCodeCandidate(
        cursor, record, [&](uint16_t postcode) { return filter.MayHold(postcode); }, visit);
  };
  Matches matches = [&](const PlaceRecord& r) {
    return CodeText(r.postcode).view().find(query) != std::string_view::npos;
  };
  ASSERT_EQ(Events(data, masked, matches, stopAfter), Events(data, PlainPass, matches, stopAfter))
      << "query " << query << ", stopped after " << stopAfter;
}

std::vector<std::string> LetterQueries() {
  std::vector<std::string> queries;
  for (char a = 'A'; a <= 'Z'; ++a) {
    queries.push_back(std::string(1, a));
    for (char b = 'A'; b <= 'Z'; ++b) queries.push_back(std::string{a, b});
  }
  // Queries with characters the masks do not tell, and one with no letter at all.
  for (const char* q : {"MOUNT E", "O'", "-", " ", "ST ", "(", "4", "MALENY", "QQQQQQQQQQQQQQQQ"})
    queries.push_back(q);
  return queries;
}

std::vector<std::string> DigitQueries() {
  std::vector<std::string> queries;
  for (char a = '0'; a <= '9'; ++a) {
    queries.push_back(std::string(1, a));
    for (char b = '0'; b <= '9'; ++b) queries.push_back(std::string{a, b});
  }
  for (const char* q : {"4552", "455", "0800", "2000", "9999", "12345", "X"}) queries.push_back(q);
  return queries;
}

TEST(MaskedPass, CompiledDataHasMasksForEveryRecord) {
  const PlaceData& data = CompiledPlaceData();
  ASSERT_NE(data.masks, nullptr);
  EXPECT_EQ(data.masks->stream, data.blocks[0]);
  EXPECT_EQ(data.blocks[1], data.blocks[0] + data.blockSize) << "the blocks lie end to end";
  EXPECT_EQ(data.blocks[2], data.blocks[1] + data.blockSize);
}

void ExpectNameSearchesAsPlainInTheRealList() {
  const PlaceData& data = CompiledPlaceData();
  for (const std::string& query : LetterQueries()) ExpectNameSearchAsPlain(data, query, 0);
  // Real names in pieces, and stops at an Esc after a few lines, at every block.
  std::mt19937 random(20);
  std::vector<std::string> names;
  EventLog log;
  PlaceCursor cursor(log, data);
  PlaceRecord record;
  while (ReadPlace(cursor, record)) names.emplace_back(record.name.view());
  for (int i = 0; i < 300; ++i) {
    const std::string& name = names[random() % names.size()];
    const size_t start = random() % name.size();
    ExpectNameSearchAsPlain(data, name.substr(start, 1 + random() % 10), random() % 4);
  }
  for (size_t stop : {1, 100, 5000, 9000, 11061}) ExpectNameSearchAsPlain(data, "E", stop);
}

TEST(MaskedPass, NameSearchFindsWhatThePlainPassFindsInTheRealList) {
  ExpectNameSearchesAsPlainInTheRealList();
}

// The same with the masks' letter sets and the sets of the pairs of letters side by side, as a
// run of many queries keeps them.
TEST(MaskedPass, NameSearchByTheLetterSetsFindsWhatThePlainPassFinds) {
  KeepLetterSetsThroughTheRun(true, 1);
  ASSERT_NE(LetterSetsOf(CompiledPlaceData()), nullptr);
  ExpectNameSearchesAsPlainInTheRealList();
  KeepLetterSetsThroughTheRun(false);
}

TEST(MaskedPass, CodeSearchFindsWhatThePlainPassFindsInTheRealList) {
  const PlaceData& data = CompiledPlaceData();
  for (const std::string& query : DigitQueries()) ExpectCodeSearchAsPlain(data, query, 0);
  for (size_t stop : {1, 50, 400, 1000}) ExpectCodeSearchAsPlain(data, "2", stop);
}

// Made-up places in name order: repeated names, names of every length up to 40, and with no
// fragments each name packs to a byte per character, so that many are too long for the
// unpacking by slots and take the careful one.
std::vector<packer::Place> MadeUpPlaces(int count, unsigned seed) {
  const char* words[] = {"WAR", "RABIN", "GAL", "KOOMUR", "DABEL", " CREEK", " NORTH", " ", "Q"};
  std::mt19937 random(seed);
  std::vector<packer::Place> places;
  while (int(places.size()) < count) {
    std::string name = "A" + std::to_string(places.size());
    for (unsigned w = 0, n = random() % 9; w < n; ++w) name += words[random() % 9];
    name.resize(std::min<size_t>(name.size(), MaxNameLength));
    for (unsigned repeat = 0, n = 1 + random() % 3; repeat < n; ++repeat)
      places.push_back({uint32_t(random() % 10000), 1 + uint32_t(random() % 8), name});
  }
  places.resize(count);
  return places;
}

TEST(MaskedPass, FindsWhatThePlainPassFindsAcrossTheSeamsOfSmallBlocks) {
  for (int count = 20; count < 80; count += 3) {
    for (bool withFragments : {true, false}) {
      const std::vector<packer::Place> places = MadeUpPlaces(count, unsigned(count));
      packer::PackOptions options{.blockSize = 0};
      if (!withFragments) options.fragments = packer::FragmentList{};
      packer::PackedPlaces packed;
      ASSERT_EQ(packer::PackPlaces(places, options, packed), "") << count;
      for (auto pieces :
           {packer::PlaceDataView::Pieces::With, packer::PlaceDataView::Pieces::Without}) {
        packer::PlaceDataView view(packed, pieces);
        ASSERT_NE(view.data().masks, nullptr);
        for (const std::string& query : LetterQueries())
          for (size_t stop : {0, 1, 3}) ExpectNameSearchAsPlain(view.data(), query, stop);
        for (const std::string& query : DigitQueries())
          for (size_t stop : {0, 1}) ExpectCodeSearchAsPlain(view.data(), query, stop);
      }
    }
  }
}

TEST(MaskedPass, TestsOfAGroupAtOnceAgreeWithTheTestsOneByOne) {
  std::mt19937 random(16);
  uint32_t masks[GroupSize];
  for (int round = 0; round < 20000; ++round) {
    for (uint32_t& mask : masks) mask = uint32_t(random()) & uint32_t(random());
    uint32_t letters = uint32_t(random()) & uint32_t(random()) & uint32_t(random()) & LetterBits;
    if (round % 7 == 0) letters = 0;
    if (round % 5 == 0) masks[random() % GroupSize] |= letters;
    ASSERT_EQ(reader_internal::GroupCandidates(masks, letters),
              reader_internal::GroupCandidatesOneByOne(masks, letters))
        << round;
  }
}

}  // namespace
}  // namespace norv
