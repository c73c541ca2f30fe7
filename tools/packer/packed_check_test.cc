/*
 * Checks that the packed-data check accepts a good stream and names the right fault in a broken
 * one. Valid builds a small correct sample of records and the matching places; each case then
 * changes that sample through its function, and only afterwards is it turned into a stream.
 * Because the last block size is worked out from the finished stream, a case can add or remove
 * bytes and still get past the block check to the rule it is about. A case passes when the message
 * contains the expected text.
 */
#include "tools/packer/packed_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace norv::packer {
namespace {

// One record before it is written as bytes. Only the low 16 bits of the postcode reach the stream,
// which is enough for the out-of-range 10000. An empty packed name means the name of the record
// before.
struct Record {
  uint32_t postcode;
  uint8_t state;
  std::vector<uint8_t> packed;
};

// A hand-made stream, so that each case can break exactly one rule.
struct Sample {
  std::vector<Record> records;
  std::vector<Place> places;
  FragmentList fragments;
  // The stream has to be longer than two blocks and no longer than three, so a case that adds many
  // bytes must raise this too.
  uint32_t blockSize = 40;
  // Added to the computed size of the last block, to make it disagree with the stream.
  int lastBlockSizeChange = 0;
  // Bytes dropped from the end of the finished stream.
  size_t cutAtEnd = 0;

  PackedPlaces Pack() const {
    PackedPlaces packed;
    for (const Record& r : records) {
      packed.stream.push_back(uint8_t(r.postcode & 0xFF));
      packed.stream.push_back(uint8_t(r.postcode >> 8 & 0xFF));
      packed.stream.push_back(r.state);
      packed.stream.insert(packed.stream.end(), r.packed.begin(), r.packed.end());
      packed.stream.push_back(0);
    }
    // The cut comes before the last block size is computed, so the shape still adds up and the
    // fault is found in the last record and not in the block sizes.
    packed.stream.resize(packed.stream.size() - cutAtEnd);
    packed.fragments = fragments;
    packed.blockSize = blockSize;
    // With blocks of 60 the 111 bytes give 111 - 120 = -9, which becomes a huge unsigned value and
    // fails the test against blockSize.
    packed.lastBlockSize =
        uint32_t(int(packed.stream.size() - 2 * blockSize) + lastBlockSizeChange);
    packed.placeCount = int(places.size());
    return packed;
  }
};

// Writes each character as its own byte, without fragments.
std::vector<uint8_t> Spelt(const std::string& name) {
  return {name.begin(), name.end()};
}

// Twelve places in 111 bytes: three blocks of 40, 40 and 31, one fragment, one repeated name.
Sample Valid() {
  Sample s;
  s.fragments[0] = "MOUNT ";
  for (int i = 0; i < 11; ++i) {
    std::string name = "PLACE" + std::to_string(i);
    // States run from 1 to 8 and start again, so PLACE8 has state 1.
    s.records.push_back({uint32_t(4000 + i), uint8_t(1 + i % 8), Spelt(name)});
    s.places.push_back({uint32_t(4000 + i), uint32_t(1 + i % 8), name});
  }
  // Two packed bytes stand for the seven characters of "MOUNT X", so the valid sample also covers
  // the expanding of a fragment.
  s.records[3].packed = {FirstFragmentCode, 'X'};
  s.places[3].name = "MOUNT X";
  // The empty packed name repeats PLACE10 from the record before.
  s.records.push_back({4552, 4, {}});
  s.places.push_back({4552, 4, s.places.back().name});
  return s;
}

struct FaultCase {
  const char* what;
  // Most cases change the record and the place alike, so that the two still agree and the broken
  // rule is the only thing left to report.
  std::function<void(Sample&)> breakIt;
  const char* fault;  // a part of the message
};

const FaultCase FaultCases[] = {
    {"a state of 9", [](Sample& s) { s.records[2].state = 9, s.places[2].state = 9; },
     "place 3 (PLACE2 state 9 4002): state numbers"},
    {"a state of 0", [](Sample& s) { s.records[2].state = 0, s.places[2].state = 0; },
     "state numbers"},
    {"a postcode of 10000",
     [](Sample& s) { s.records[1].postcode = 10000, s.places[1].postcode = 10000; },
     "postcodes have at most four digits"},
    {"a lower-case letter",
     [](Sample& s) { s.records[1].packed = Spelt("PLACe1"), s.places[1].name = "PLACe1"; },
     "no lower-case"},
    {"byte 255 in a name",
     [](Sample& s) {
       s.records[1].packed = {'P', 255}, s.places[1].name = "P\xff";
     },
     "printable ASCII"},
    {"a name of 41 characters",
     [](Sample& s) {
       s.fragments[0] = "MOUNT MOUNT MOUN";
       s.records[3].packed = {FirstFragmentCode, FirstFragmentCode, 'X'};
     },
     "longer than 15"},
    {"a name of 41 characters from fragments",
     [](Sample& s) {
       // Two fragments of 15 characters and 11 single letters make 41. The record grows from 2 to
       // 13 name bytes, which brings the stream to 122: too many for three blocks of 40, but 41 +
       // 41 + 40 fits.
       s.fragments[0] = "MOUNT MOUNT MOU";
       s.records[3].packed = {FirstFragmentCode,
                              FirstFragmentCode,
                              'X',
                              'Y',
                              'Z',
                              'W',
                              'V',
                              'U',
                              'T',
                              'S',
                              'R',
                              'Q',
                              'P'};
       s.places[3].name = "MOUNT MOUNT MOUMOUNT MOUNT MOUXYZWVUTSRQP";
       s.blockSize = 41;  // for the bytes added
     },
     "at most 40 characters"},
    {"a name that reads back differently", [](Sample& s) { s.places[5].name = "PLACE6"; },
     "place 6 (PLACE6 NT 4005): it reads back as PLACE5 NT 4005"},
    {"an empty packed name first",
     [](Sample& s) {
       // Both sides are emptied, so the record is refused for having no name before it to repeat.
       s.records[0].packed.clear();
       s.places[0].name.clear();
     },
     "the first record cannot repeat"},
    {"a place missing from the stream",
     [](Sample& s) {
       // The 12 records all match, so the shortage shows only in the count after the end of the
       // stream.
       s.places.push_back({1, 1, "EXTRA"});
     },
     "holds 12 places, not 13"},
    {"a place too many in the stream", [](Sample& s) { s.places.pop_back(); }, "beyond the list"},
    {"the last record cut short", [](Sample& s) { s.cutAtEnd = 2; }, "the last record is cut off"},
    {"the last record without its terminator",
     [](Sample& s) {
       // The last record gets a name of its own, so that cutting one byte leaves its fields and
       // name whole and takes only the terminator.
       s.records.back().packed = Spelt("END");
       s.places.back().name = "END";
       s.cutAtEnd = 1;
     },
     "has no terminator"},
    {"a last block size that disagrees", [](Sample& s) { s.lastBlockSizeChange = 1; },
     "not three blocks"},
    {"blocks of unequal shares", [](Sample& s) { s.blockSize = 60; }, "not three blocks"},
    // In blocks of 42 the tail limit is position 23; this name starts at position 19 and ends
    // at 42, its terminator in block 2.
    {"a name below the tail limit running past the block's end",
     [](Sample& s) {
       s.records[0].packed = Spelt("P");
       s.places[0].name = "P";
       s.records[2].packed = Spelt("LONG NAME LONG NAME LONG");
       s.places[2].name = "LONG NAME LONG NAME LONG";
       s.blockSize = 42;
     },
     "place 3 (LONG NAME LONG NAME LONG SA 4002): its name starts below the tail limit of "
     "block 1"},
};

// GoogleTest calls this to print a parameter; without it the case would appear as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.what;
}

class PackedCheckTest : public ::testing::TestWithParam<FaultCase> {};

// It has a suite name of its own because tests in one GoogleTest suite must share a fixture class,
// and PackedCheckTest takes parameters.
TEST(PackedCheckValidTest, AcceptsDataThatKeepsEveryRule) {
  Sample s = Valid();
  EXPECT_EQ(CheckPackedPlaces(s.Pack(), s.places), "");
}

TEST_P(PackedCheckTest, FindsTheBrokenRule) {
  Sample s = Valid();
  GetParam().breakIt(s);
  std::string fault = CheckPackedPlaces(s.Pack(), s.places);
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(Cases, PackedCheckTest, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           // The descriptions contain spaces, which GoogleTest does not allow in
                           // test names.
                           return testing::CaseName(info.param.what);
                         });

}  // namespace
}  // namespace norv::packer
