/*
 * Tests the masks that come with packed places, the checker that compares them with the stream,
 * and the limit on a packed name's size. The first two tests share a list of 20 places; the last
 * lays out a one-record stream by hand, to reach the limit exactly.
 */
#include "tools/packer/mask_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "placestore/record_masks.h"
#include "tools/packer/place_packer.h"

namespace norv::packer {
namespace {

// 20 places, so two groups, the second of 4; names with repeats and a fragment.
PackedPlaces Packed(std::vector<Place>& places) {
  places.clear();
  // Places 1, 6, 11 and 16 copy the name before them. Place 0 does not, so back() is never called
  // on an empty list.
  for (int i = 0; i < 20; ++i)
    places.push_back({uint32_t(4000 + i), 4,
                      i % 5 == 1 ? places.back().name : "MOUNT PLACE" + std::to_string(i)});
  PackedPlaces packed;
  EXPECT_EQ(PackPlaces(places, {.blockSize = 0}, packed), "");
  return packed;
}

TEST(MaskTable, HoldsEachRecordsLettersAndPackedSizeAndEachGroupsStart) {
  std::vector<Place> places;
  const PackedPlaces packed = Packed(places);
  const MaskTable& table = packed.masks;
  ASSERT_EQ(table.masks.size(), 2 * GroupSize);
  ASSERT_EQ(table.groupStarts.size(), 2u);
  EXPECT_EQ(table.groupStarts[0], 0u);
  size_t at = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    // By now `at` is the sum of the first 16 records' sizes, which is where the second group has
    // to start.
    if (i == GroupSize) {
      EXPECT_EQ(table.groupStarts[1], at);
    }
    // The packed name follows 3 header bytes; with its terminator a record takes 4 bytes more than
    // the name.
    size_t size = 0;
    while (packed.stream[at + 3 + size] != 0) ++size;
    EXPECT_EQ(table.masks[i] & LetterBits, LettersOf(places[i].name)) << i;
    EXPECT_EQ(PackedSizeOf(table.masks[i]), size) << i;
    EXPECT_EQ(size == 0, i % 5 == 1) << "a repeated name packs to nothing";
    at += 4 + size;
  }
  for (size_t i = places.size(); i < table.masks.size(); ++i) EXPECT_EQ(table.masks[i], 0u);
  // The space and the digit add no bit, so only the ten different letters count.
  EXPECT_EQ(LettersOf("MOUNT PLACE1"),
            LetterBit('M') | LetterBit('O') | LetterBit('U') | LetterBit('N') | LetterBit('T') |
                LetterBit('P') | LetterBit('L') | LetterBit('A') | LetterBit('C') | LetterBit('E'));
}

TEST(MaskTable, CheckFindsEveryKindOfFault) {
  std::vector<Place> places;
  const PackedPlaces packed = Packed(places);
  // The untouched table has to pass first, or a fault found below might not come from the change
  // made there.
  ASSERT_EQ(CheckMaskTable(packed.masks, packed.stream, packed.fragments), "");
  // The checker stops at its first fault, so each change must leave the earlier checks satisfied.
  // Cutting the masks to 16, for example, passes the whole first group and fails at record 17,
  // before the group starts or the padding are compared.
  const std::vector<std::pair<std::string, std::function<void(MaskTable&)>>> faults = {
      {"other letters", [](MaskTable& t) { t.masks[3] ^= LetterBit('Z'); }},
      {"other letters", [](MaskTable& t) { t.masks[6] &= ~LetterBit('M'); }},  // a repeat
      {"another size", [](MaskTable& t) { t.masks[2] += 1u << PackedSizeShift; }},
      {"group's start", [](MaskTable& t) { t.groupStarts[1] += 1; }},
      {"group starts", [](MaskTable& t) { t.groupStarts.push_back(0); }},
      {"not 0", [](MaskTable& t) { t.masks.back() = LetterBit('A'); }},
      {"whole groups", [](MaskTable& t) { t.masks.push_back(0); }},
      {"no mask", [](MaskTable& t) { t.masks.resize(GroupSize); }},
  };
  for (const auto& [fault, change] : faults) {
    MaskTable broken = packed.masks;
    change(broken);
    EXPECT_NE(CheckMaskTable(broken, packed.stream, packed.fragments).find(fault),
              std::string::npos)
        << fault;
  }
}

TEST(MaskTable, APackedNameTooLongForItsSizeFieldIsAFault) {
  const std::string name(64, 'A');
  // Three header bytes, 64 letters and the terminator. Building measures the size in the stream
  // and takes only the letters from the place, so both are made to agree.
  std::vector<uint8_t> stream(3 + name.size() + 1, uint8_t('A'));
  stream[0] = 1;
  stream[1] = 0;
  stream[2] = 1;
  stream.back() = 0;
  MaskTable table;
  EXPECT_NE(BuildMaskTable(stream, {{1, 1, name}}, table).find("longer than a mask can tell"),
            std::string::npos);
  // Dropping one letter leaves 63, the largest size the mask can hold, which must come back
  // unchanged.
  stream.erase(stream.begin() + 3);
  EXPECT_EQ(BuildMaskTable(stream, {{1, 1, name.substr(1)}}, table), "");
  EXPECT_EQ(PackedSizeOf(table.masks[0]), MostMaskedPackedSize);
}

}  // namespace
}  // namespace norv::packer
