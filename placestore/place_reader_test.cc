#include "placestore/place_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "placestore/piece_table.h"
#include "tests/support/case_name.h"

namespace norv {
namespace {

// Fragment entries the tests pack with; every other code stands for nothing.
FragmentTable TestFragments() {
  FragmentTable table{};
  table[127 - FirstFragmentCode] = "MOUNT ";
  table[128 - FirstFragmentCode] = "";  // an empty entry adds nothing
  table[129 - FirstFragmentCode] = "ST";
  table[130 - FirstFragmentCode] = "FIFTEEN CHARS!!";
  table[254 - FirstFragmentCode] = " VALLEY";
  return table;
}

struct Place {
  uint16_t postcode;
  uint8_t state;
  std::string name;
  bool operator==(const Place&) const = default;
};

std::string Describe(const Place& place) {
  return std::to_string(place.postcode) + " " + std::to_string(place.state) + " [" + place.name +
         "]";
}

// A stream of packed records as the tests lay it out, with what each record should read as.
class Stream {
 public:
  // Appends a record with this packed name, which unpacks to `name`.
  void Add(uint16_t postcode, uint8_t state, std::vector<uint8_t> packed, std::string name) {
    bytes_.push_back(uint8_t(postcode & 0xFF));
    bytes_.push_back(uint8_t(postcode >> 8));
    bytes_.push_back(state);
    bytes_.insert(bytes_.end(), packed.begin(), packed.end());
    bytes_.push_back(0);
    places_.push_back({postcode, state, std::move(name)});
    ends_.push_back(bytes_.size() - 1);
  }

  // A record spelt out character by character.
  void AddSpelt(uint16_t postcode, uint8_t state, const std::string& name) {
    Add(postcode, state, std::vector<uint8_t>(name.begin(), name.end()), name);
  }

  // Adds records of short names (which may lie anywhere in a block) so that the next record
  // starts at `offset`.
  // REQUIRES: offset == size(), or offset >= size() + 5.
  void FillTo(size_t offset) {
    ASSERT_TRUE(offset == bytes_.size() || offset >= bytes_.size() + 5) << offset;
    while (offset - bytes_.size() > 14) AddFiller(5);
    if (offset > bytes_.size()) AddFiller(offset - bytes_.size() - 4);
  }

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  const std::vector<Place>& places() const { return places_; }
  size_t EndOf(size_t record) const { return ends_[record]; }  // offset of the terminator

 private:
  void AddFiller(size_t nameLength) {
    std::string name = "F" + std::to_string(places_.size());
    name.resize(nameLength, 'X');
    AddSpelt(uint16_t(1000 + places_.size()), uint8_t(1 + places_.size() % 8), name);
  }

  std::vector<uint8_t> bytes_;
  std::vector<Place> places_;
  std::vector<size_t> ends_;
};

// The stream cut into three blocks, each in a buffer of its own so that the address sanitizer
// catches a read past a block's end.
class TestBlocks {
 public:
  enum class Pieces { With, Without };

  TestBlocks(const std::vector<uint8_t>& stream, size_t blockSize, Pieces pieces,
             const FragmentTable& fragments = TestFragments())
      : fragments_(fragments) {
    for (int b = 0; b < BlockCount; ++b) {
      size_t start = std::min(stream.size(), b * blockSize);
      size_t end = b + 1 < BlockCount ? std::min(stream.size(), start + blockSize) : stream.size();
      blocks_[b].assign(stream.begin() + start, stream.begin() + end);
      data_.blocks[b] = blocks_[b].data();
    }
    data_.blockSize = uint16_t(blockSize);
    data_.lastBlockSize = uint16_t(blocks_[2].size());
    data_.fragments = &fragments_;
    if (pieces == Pieces::With) {
      FillPieceTable(fragments_, pieces_);
      data_.pieces = &pieces_;
    }
  }
  TestBlocks(const TestBlocks&) = delete;

  PlaceData& data() { return data_; }

 private:
  std::array<std::vector<uint8_t>, BlockCount> blocks_;
  FragmentTable fragments_;
  PieceTable pieces_{};
  PlaceData data_{};
};

// Writes down everything a pass shows, in order: each listener call and each record read.
class PassLog : public BlockListener {
 public:
  void BlockEntered(uint16_t finished) override {
    events.push_back("listener " + std::to_string(finished));
  }
  void Record(const PlaceRecord& record) {
    events.push_back(Describe({record.postcode, record.state, std::string(record.name.view())}));
  }
  std::vector<std::string> events;
};

// Two tests a pass can make before it unpacks a name, each with the test its visitor makes
// again on the record: one on the postcode, one on the packed name (which may hold an 'A' if a
// byte is one, or a fragment whose entry holds one).
struct CandidateTest {
  const char* what;
  bool (*mayMatch)(uint16_t postcode, const uint8_t* packed, size_t size);
  bool (*matches)(const PlaceRecord& record);
};

const CandidateTest CandidateTests[] = {
    {"odd postcodes", [](uint16_t postcode, const uint8_t*, size_t) { return postcode % 2 == 1; },
     [](const PlaceRecord& r) { return r.postcode % 2 == 1; }},
    {"names with an A",
     [](uint16_t, const uint8_t* packed, size_t size) {
       static const FragmentTable fragments = TestFragments();
       for (size_t i = 0; i < size; ++i) {
         uint8_t b = packed[i];
         if (b == 'A') return true;
         if (b >= FirstFragmentCode && b <= LastFragmentCode &&
             fragments[b - FirstFragmentCode].find('A') != std::string_view::npos)
           return true;
       }
       return false;
     },
     [](const PlaceRecord& r) { return r.name.view().find('A') != std::string_view::npos; }},
};

// A pass by ForEachCandidate, with each of those tests, must show the whole pass's events less
// the records its test turns away: the same records, the listener called at the same points.
void ExpectCandidatePasses(const PlaceData& data) {
  for (const CandidateTest& test : CandidateTests) {
    PassLog expected;
    PlaceCursor reading(expected, data);
    PlaceRecord record;
    while (ReadPlace(reading, record))
      if (test.matches(record)) expected.Record(record);

    PassLog log;
    PlaceCursor cursor(log, data);
    PlaceRecord candidate;
    ForEachCandidate(cursor, candidate, test.mayMatch, [&](const PlaceRecord& r) {
      if (test.matches(r)) log.Record(r);
      return true;
    });
    EXPECT_EQ(log.events, expected.events) << test.what;
    EXPECT_FALSE(ReadPlace(cursor, candidate)) << test.what;
  }
}

// A pass that its visit stops at a record must show the whole pass's events up to that record
// and nothing after it: no record more and no listener call more. Tried at every record.
void ExpectStoppedPasses(const PlaceData& data, const std::vector<std::string>& whole) {
  size_t records = 0;
  for (size_t e = 0; e < whole.size(); ++e) {
    if (whole[e].starts_with("listener ")) continue;
    ++records;
    PassLog log;
    PlaceCursor cursor(log, data);
    PlaceRecord record;
    size_t visits = 0;
    const bool ended = ForEachPlace(cursor, record, [&](const PlaceRecord& r) {
      log.Record(r);
      return ++visits < records;
    });
    EXPECT_FALSE(ended) << "stopped at record " << records;
    EXPECT_EQ(log.events, std::vector<std::string>(whole.begin(), whole.begin() + e + 1))
        << "stopped at record " << records;
  }
}

// Reads until the end and a few calls beyond, logging every record. A pass by ForEachPlace,
// which has a reading loop of its own, must show the same.
std::vector<std::string> ReadAll(const PlaceData& data, int extraCalls = 3) {
  PassLog log;
  PlaceCursor cursor(log, data);
  PlaceRecord record;
  while (ReadPlace(cursor, record)) log.Record(record);
  for (int i = 0; i < extraCalls; ++i) {
    if (ReadPlace(cursor, record)) log.events.push_back("a record after the end");
  }
  EXPECT_EQ(cursor.blocksEntered, BlockCount);

  PassLog visited;
  PlaceCursor visiting(visited, data);
  PlaceRecord visitedRecord;
  const bool ended = ForEachPlace(visiting, visitedRecord, [&](const PlaceRecord& r) {
    visited.Record(r);
    return true;
  });
  EXPECT_TRUE(ended);
  if (ReadPlace(visiting, visitedRecord)) visited.events.push_back("a record after the end");
  EXPECT_EQ(visited.events, log.events) << "ForEachPlace";
  ExpectCandidatePasses(data);
  ExpectStoppedPasses(data, log.events);
  return log.events;
}

// What a pass must show: the listener is called for block k + 1 just before the first record
// that has a byte in it, and every record reads back as it was laid out.
std::vector<std::string> ExpectedPass(const Stream& stream, size_t blockSize) {
  std::vector<std::string> events = {"listener 0"};
  int finished = 0;
  for (size_t r = 0; r < stream.places().size(); ++r) {
    while (finished < 2 && stream.EndOf(r) >= (finished + 1) * blockSize)
      events.push_back("listener " + std::to_string(++finished));
    events.push_back(Describe(stream.places()[r]));
  }
  return events;
}

const char* PiecesName(TestBlocks::Pieces pieces) {
  return pieces == TestBlocks::Pieces::With ? "pieces" : "fragments";
}
void PrintTo(TestBlocks::Pieces pieces, std::ostream* out) {
  *out << PiecesName(pieces);
}
std::string TestName(const std::string& what, TestBlocks::Pieces pieces) {
  return testing::CaseName(what) + "_" + PiecesName(pieces);
}

// ---- Seams: records that touch the end of a block, at the ends of blocks 1 and 2.

constexpr size_t SeamBlockSize = 40;                                // tail limit: position 21
constexpr size_t TailLimitOffset = SeamBlockSize - TailMargin - 1;  // 0-based offset of it

struct SeamCase {
  const char* what;
  // Where the record under test starts, counted back from the block's end (1: on its last
  // byte), and its packed name, spelt out (or empty for an empty packed name).
  size_t startBeforeEnd;
  std::string name;
};

const SeamCase SeamCases[] = {
    {"header ends on the last byte", 3, "ALPHA"},
    {"header ends on the last byte, empty packed name", 3, ""},
    {"header starts on the last byte", 1, "BRAVO"},
    {"header starts one byte before the last", 2, "CHARLIE"},
    {"name crosses the seam", 8, "DELTA ECHO"},
    {"name's last byte is the last byte", 3 + 10, "FOXTROT GO"},
    {"terminator is the last byte", 4 + 5, "HOTEL"},
    // The name's first byte at the tail limit: the guarded loop, which follows it across.
    {"name starts at the tail limit", SeamBlockSize - TailLimitOffset + 3,
     "INDIA JULIET KILO LIMA MIKE"},
    // One byte before: the longest name that may start there ends on the last byte.
    {"name starts one byte before the tail limit", SeamBlockSize - TailLimitOffset + 4,
     "NOVEMBER OSCAR PAPA "},
};

void PrintTo(const SeamCase& c, std::ostream* out) {
  *out << c.what;
}

class SeamTest : public ::testing::TestWithParam<std::tuple<SeamCase, int, TestBlocks::Pieces>> {};

TEST_P(SeamTest, ReadsEveryRecordWithTheListenerCalledBeforeTheRecordReachingIntoTheBlock) {
  const auto& [seamCase, seam, pieces] = GetParam();
  Stream stream;
  stream.AddSpelt(4552, 4, "MALENY");
  size_t start = seam * SeamBlockSize - seamCase.startBeforeEnd;
  stream.FillTo(start);
  // A repeated name needs the name before it; an empty packed name must keep it.
  std::string repeated = stream.places().back().name;
  if (seamCase.name.empty())
    stream.Add(2000, 1, {}, repeated);
  else
    stream.AddSpelt(2000, 1, seamCase.name);
  stream.AddSpelt(800, 6, "DARWIN");
  stream.FillTo(2 * SeamBlockSize + 25);
  ASSERT_LT(stream.size(), 3 * SeamBlockSize);

  TestBlocks blocks(stream.bytes(), SeamBlockSize, pieces);
  EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeamTest,
                         ::testing::Combine(::testing::ValuesIn(SeamCases), ::testing::Values(1, 2),
                                            ::testing::Values(TestBlocks::Pieces::With,
                                                              TestBlocks::Pieces::Without)),
                         [](const auto& info) {
                           return TestName(std::get<0>(info.param).what + std::string(" block ") +
                                               std::to_string(std::get<1>(info.param)),
                                           std::get<2>(info.param));
                         });

// Every start of a record from 24 bytes before the end of a block to 4 bytes after it, at
// both seams, for a name of fragments and characters, a name of one byte and an empty one.
TEST(SeamSweepTest, ReadsEveryLayoutAroundTheSeams) {
  const std::vector<std::pair<std::vector<uint8_t>, std::string>> names = {
      {{'A', 127, 'B', 129, 254}, "AMOUNT BST VALLEY"}, {{'Q'}, "Q"}, {{}, ""}};
  for (size_t start = SeamBlockSize - 24; start < SeamBlockSize + 4; ++start) {
    for (const auto& [packed, name] : names) {
      Stream stream;
      stream.AddSpelt(1, 1, "");  // so that an empty packed name repeats the empty name
      stream.FillTo(start);
      stream.Add(4000, 4, packed, packed.empty() ? stream.places().back().name : name);
      stream.FillTo(SeamBlockSize + start);
      stream.Add(4001, 4, packed, packed.empty() ? stream.places().back().name : name);
      stream.FillTo(2 * SeamBlockSize + 30);
      for (auto pieces : {TestBlocks::Pieces::With, TestBlocks::Pieces::Without}) {
        TestBlocks blocks(stream.bytes(), SeamBlockSize, pieces);
        EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize))
            << "start " << start << ", name " << name;
      }
    }
  }
}

// Blocks too short to have a part below the tail limit are read by the guarded loop alone.
TEST(SeamSweepTest, ReadsBlocksNoLongerThanTheTailMargin) {
  Stream stream;
  for (int i = 0; i < 6; ++i) stream.AddSpelt(uint16_t(i), 1, "NAME" + std::to_string(i));
  for (size_t blockSize : {1, 5, 18, 19}) {
    ASSERT_GT(stream.size(), 2 * blockSize);
    TestBlocks blocks(stream.bytes(), blockSize, TestBlocks::Pieces::With);
    EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, blockSize)) << blockSize;
  }
}

// ---- Packed names

struct NameCase {
  const char* what;
  std::vector<uint8_t> packed;
  std::string name;
};

const NameCase NameCases[] = {
    {"bytes 1 and 126 are characters",
     {1, 'A', 126},
     "\x01"
     "A~"},
    {"byte 255 is a character",
     {'A', 255, 'B'},
     "A\xff"
     "B"},
    {"bytes 127 and 254 are fragments", {127, 'X', 254}, "MOUNT X VALLEY"},
    {"an empty fragment adds nothing", {128, 'A', 128, 128, 'B', 128}, "AB"},
    {"an unused code adds nothing", {200, 'C'}, "C"},
    {"a name of fragments only", {129, 129}, "STST"},
    {"a fifteen-character fragment", {130, 130}, "FIFTEEN CHARS!!FIFTEEN CHARS!!"},
    {"a name of 40 characters",
     {130, 130, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
     "FIFTEEN CHARS!!FIFTEEN CHARS!!ABCDEFGHIJ"},
    {"a single character", {'Z'}, "Z"},
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.what;
}

class NameTest : public ::testing::TestWithParam<std::tuple<NameCase, TestBlocks::Pieces>> {};

TEST_P(NameTest, UnpacksTheName) {
  const auto& [nameCase, pieces] = GetParam();
  // The name once in the fast part of block 1 and once straddling the first seam.
  Stream stream;
  stream.AddSpelt(1, 1, "FIRST");
  stream.Add(2, 2, nameCase.packed, nameCase.name);
  stream.FillTo(SeamBlockSize - 5);
  stream.Add(3, 3, nameCase.packed, nameCase.name);
  stream.FillTo(2 * SeamBlockSize + 20);
  TestBlocks blocks(stream.bytes(), SeamBlockSize, pieces);
  EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize));
}

INSTANTIATE_TEST_SUITE_P(Cases, NameTest,
                         ::testing::Combine(::testing::ValuesIn(NameCases),
                                            ::testing::Values(TestBlocks::Pieces::With,
                                                              TestBlocks::Pieces::Without)),
                         [](const auto& info) {
                           return TestName(std::get<0>(info.param).what, std::get<1>(info.param));
                         });

TEST(EmptyPackedNameTest, KeepsTheNameBeforeAndTakesTheNewPostcodeAndState) {
  for (auto pieces : {TestBlocks::Pieces::With, TestBlocks::Pieces::Without}) {
    Stream stream;
    stream.Add(100, 1, {}, "");  // the very first record: the empty text
    stream.AddSpelt(2000, 1, "SYDNEY");
    stream.Add(2001, 1, {}, "SYDNEY");
    stream.Add(2002, 2, {}, "SYDNEY");
    stream.FillTo(2 * SeamBlockSize + 10);
    TestBlocks blocks(stream.bytes(), SeamBlockSize, pieces);
    EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize));
  }
}

// ---- The end of the data

TEST(EndTest, ReturnsFalseForEverAfterTheLastRecordWithoutEnteringAFourthBlock) {
  Stream stream;
  stream.FillTo(2 * SeamBlockSize + 20);
  stream.AddSpelt(7000, 7, "HOBART");  // its terminator is the last byte of block 3
  TestBlocks blocks(stream.bytes(), SeamBlockSize, TestBlocks::Pieces::With);

  PassLog log;
  PlaceCursor cursor(log, blocks.data());
  PlaceRecord record;
  int records = 0;
  while (ReadPlace(cursor, record)) ++records;
  EXPECT_EQ(records, int(stream.places().size()));
  EXPECT_EQ(record.name.view(), "HOBART");
  EXPECT_EQ(cursor.position, blocks.data().lastBlockSize + 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(ReadPlace(cursor, record));
    EXPECT_EQ(record.name.view(), "HOBART");
    EXPECT_EQ(record.postcode, 7000);
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"listener 0", "listener 1", "listener 2"}));
}

TEST(EndTest, PassesEmptyBlocksCallingTheListenerForEach) {
  Stream stream;
  stream.AddSpelt(2600, 8, "CANBERRA");
  std::vector<uint8_t> bytes = stream.bytes();
  // Everything in block 3; blocks 1 and 2 are empty.
  TestBlocks blocks(bytes, 0, TestBlocks::Pieces::With);
  EXPECT_EQ(ReadAll(blocks.data()), (std::vector<std::string>{"listener 0", "listener 1",
                                                              "listener 2", "2600 8 [CANBERRA]"}));
}

// ---- Data that breaks the rules: never a read outside the blocks or a write past the name
// (the address sanitizer watches both); debug builds stop at an assertion.

std::vector<std::string> ReadBadData(PlaceData& data) {
  std::vector<std::string> events;
  EXPECT_DEBUG_DEATH(events = ReadAll(data), "");
  return events;
}

TEST(BadDataTest, CutsANameOfMoreThan40CharactersShort) {
  // At a block's start and near its end the careful path reads the name, at offset 5 (clear
  // of the end, with its pieces) the fast path: both must cut it alike.
  for (auto pieces : {TestBlocks::Pieces::With, TestBlocks::Pieces::Without}) {
    for (size_t start : {size_t(0), size_t(5), SeamBlockSize - 8}) {
      Stream stream;
      stream.FillTo(start);
      stream.Add(1, 1, {130, 130, 130, 'A'}, "");
      stream.FillTo(2 * SeamBlockSize + 10);
      TestBlocks blocks(stream.bytes(), SeamBlockSize, pieces);
      std::vector<std::string> events = ReadBadData(blocks.data());
#ifdef NDEBUG
      std::string fortyOne = "FIFTEEN CHARS!!FIFTEEN CHARS!!FIFTEEN CHARS!!A";
      EXPECT_NE(std::find(events.begin(), events.end(), "1 1 [" + fortyOne.substr(0, 40) + "]"),
                events.end());
#endif
    }
  }
}

TEST(BadDataTest, FollowsALongNameThatStartsBelowTheTailLimitAcrossTheSeam) {
  // The fast loop would run past the block's end; the reader takes the guarded loop instead.
  Stream stream;
  stream.FillTo(5);
  stream.AddSpelt(1, 1, std::string(38, 'W'));
  stream.FillTo(2 * SeamBlockSize + 10);
  TestBlocks blocks(stream.bytes(), SeamBlockSize, TestBlocks::Pieces::With);
  EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize));
}

TEST(BadDataTest, EndsThePassWhereARecordRunsPastTheEndOfTheData) {
  // The last record cut off inside its header, inside its name, and before its terminator.
  for (size_t kept : {1, 2, 3, 5, 12}) {
    Stream stream;
    stream.FillTo(2 * SeamBlockSize + 10);
    Stream whole = stream;
    whole.AddSpelt(3000, 2, "MELBOURNE");
    std::vector<uint8_t> bytes = whole.bytes();
    bytes.resize(stream.size() + kept);
    TestBlocks blocks(bytes, SeamBlockSize, TestBlocks::Pieces::With);
    std::vector<std::string> events = ReadBadData(blocks.data());
#ifdef NDEBUG
    EXPECT_EQ(events, ExpectedPass(stream, SeamBlockSize)) << kept;
#endif
  }
}

TEST(BadDataTest, ReadsFragmentCodesOfAMissingTableAsNothing) {
  Stream stream;
  stream.Add(1, 1, {'A', 127, 'B'}, "AB");
  stream.FillTo(2 * SeamBlockSize + 10);
  TestBlocks blocks(stream.bytes(), SeamBlockSize, TestBlocks::Pieces::Without);
  blocks.data().fragments = nullptr;
  EXPECT_EQ(ReadAll(blocks.data()), ExpectedPass(stream, SeamBlockSize));
}

}  // namespace
}  // namespace norv
