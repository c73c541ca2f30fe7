/*
 * Tests the packing of single names against a slow recursive search that tries each possible
 * split. A packing is turned back into text with the same fragment table and must give the name
 * again; for names of up to 12 letters the byte counts must also agree with those the search
 * finds. The fixture shares one table, one packer and one list of generated names among its tests,
 * while two further tests use small tables of their own.
 */
#include "tools/packer/name_packer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace norv::packer {
namespace {

// Entry i gets code FirstFragmentCode + i, and the codes after the last entry keep empty strings.
// REQUIRES: at most FragmentCount entries.
FragmentList Table(std::initializer_list<const char*> entries) {
  FragmentList table;
  size_t i = 0;
  for (const char* entry : entries) table[i++] = entry;
  return table;
}

std::string Unpack(const std::vector<uint8_t>& packed, const FragmentList& table) {
  std::string name;
  for (uint8_t b : packed) {
    if (b >= FirstFragmentCode && b <= LastFragmentCode)
      name += table[b - FirstFragmentCode];
    else
      name += char(b);
  }
  return name;
}

// Every packing, found the slow way: the byte counts of all of them.
void AllLengths(std::string_view rest, const FragmentList& table, int bytes,
                std::set<int>& lengths) {
  // An empty rest completes one packing. Empty entries have to be skipped below, since they would
  // recurse on the same rest without end. The one-letter entry "A" costs one byte, just as the
  // letter itself does, so it adds no new count to the set.
  if (rest.empty()) {
    lengths.insert(bytes);
    return;
  }
  AllLengths(rest.substr(1), table, bytes + 1, lengths);
  for (const std::string& entry : table)
    if (!entry.empty() && rest.starts_with(entry))
      AllLengths(rest.substr(entry.size()), table, bytes + 1, lengths);
}

// Names of the letters A to D, of 1 to 9 letters, against a table whose entries overlap.
class NamePackerTest : public ::testing::Test {
 protected:
  // The packer keeps a reference to the table, not a copy, so table_ must stay declared before
  // packer_ to be built first and destroyed last.
  NamePackerTest()
      : table_(
            Table({"AB", "BC", "ABC", "CDA", "DAB", "BCDA", "A", "", "DDDD", "ABCDABCDABCDABC"})),
        packer_(table_) {
    for (int length = 1; length <= 9; ++length)
      for (int n = 0; n < 400; ++n) {
        std::string name;
        // The start value depends only on n and length, so each run tests the same names. Unsigned
        // arithmetic wraps, and the letter is taken from bits 16 and 17 because the lowest bits of
        // such a generator repeat after a few steps.
        unsigned x = unsigned(n * 2654435761u + length * 40503u);
        for (int i = 0; i < length; ++i, x = x * 1103515245u + 12345u)
          name += char('A' + (x >> 16) % 4);
        names_.push_back(name);
      }
    names_.push_back("ABCDABCDABCDABCDABCDABCDABCDABCDABCDABCD");  // 40 characters
  }

  FragmentList table_;
  NamePacker packer_;
  std::vector<std::string> names_;
};

TEST_F(NamePackerTest, PacksEveryNameWithTheFewestBytes) {
  for (const std::string& name : names_) {
    std::set<int> lengths;
    // The search grows exponentially with the length, so the 40-letter name is left out of it and
    // checked here only by unpacking.
    if (name.size() <= 12) AllLengths(name, table_, 0, lengths);
    std::vector<uint8_t> packed = packer_.Pack(name);
    EXPECT_EQ(Unpack(packed, table_), name);
    if (!lengths.empty()) {
      EXPECT_EQ(int(packed.size()), *lengths.begin()) << name;
    }
  }
}

TEST(NamePackerGreedyTest, BeatsTakingTheLongestFragmentFirst) {
  // Longest first would take ABC, then D, E, F: 4 bytes.
  FragmentList table = Table({"ABC", "CDEF", "AB"});
  // AB is entry 2 and CDEF is entry 1, so starting with the shorter fragment covers the name in 2
  // bytes.
  std::vector<uint8_t> packed = NamePacker(table).Pack("ABCDEF");
  EXPECT_EQ(packed, (std::vector<uint8_t>{FirstFragmentCode + 2, FirstFragmentCode + 1}));
}

TEST_F(NamePackerTest, KnowsEveryLengthANameCanPackTo) {
  for (const std::string& name : names_) {
    if (name.size() > 12) continue;
    std::set<int> lengths;
    AllLengths(name, table_, 0, lengths);
    uint64_t expected = 0;
    // Counts of 2, 3 and 4 bytes, for example, give 4 + 8 + 16 = 28.
    for (int length : lengths) expected |= uint64_t(1) << length;
    EXPECT_EQ(packer_.PackedLengths(name), expected) << name;
  }
}

TEST_F(NamePackerTest, PacksToEveryPossibleLengthAndNoOther) {
  for (const std::string& name : names_) {
    uint64_t lengths = packer_.PackedLengths(name);
    // The range goes past 40, the length of the longest name, and starts at 0, so that it includes
    // counts no packing can have.
    for (int length = 0; length <= 45; ++length) {
      std::vector<uint8_t> packed = packer_.PackToLength(name, length);
      if (length < 64 && (lengths >> length & 1)) {
        EXPECT_EQ(int(packed.size()), length) << name;
        EXPECT_EQ(Unpack(packed, table_), name) << name << " in " << length;
      } else {
        EXPECT_TRUE(packed.empty()) << name << " in " << length;
      }
    }
  }
}

TEST(NamePackerTableTest, NeverUsesEntriesOfOneCharacterOrNone) {
  FragmentList table = Table({"", "A", "B"});
  // Using the entry for "A" would take two bytes as well, so the bytes themselves are compared,
  // not just their number.
  std::vector<uint8_t> packed = NamePacker(table).Pack("AB");
  EXPECT_EQ(packed, (std::vector<uint8_t>{'A', 'B'}));
}

}  // namespace
}  // namespace norv::packer
