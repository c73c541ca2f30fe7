/*
 * Checks LettersOf on a small made-up fragment table, then on the compiled list against the
 * letters of the unpacked names. In the second test the filter callback leaves its result in
 * `last` and `seen` for the visit callback that follows it.
 */
#include "placestore/letter_table.h"

#include <gtest/gtest.h>

#include <string>

#include "placestore/place_reader.h"

namespace norv {
namespace {

uint32_t Letters(const std::string& text) {
  uint32_t letters = 0;
  for (char c : text) letters |= LetterBit(c);
  return letters;
}

class CountingListener : public BlockListener {
 public:
  void BlockEntered(uint16_t) override {}
};

TEST(LetterTable, GivesTheLettersOfEveryNameWithoutUnpackingIt) {
  FragmentTable fragments{};
  fragments[0] = "MOUNT ";
  fragments[1] = "'-.";
  fragments[2] = "";
  const LetterTable table(&fragments);
  const uint8_t packed[16] = {127, 'I', 'S', 'A', 128, 129, '7', 0};
  EXPECT_EQ(table.LettersOf(packed, 7), Letters("MOUNTISA"));
  EXPECT_EQ(table.LettersOf(packed, 0), 0u);
  // Without a table byte 127 adds nothing, so the first four bytes give just I, S and A.
  EXPECT_EQ(LetterTable(nullptr).LettersOf(packed, 4), Letters("ISA"));
}

// Over the compiled data: every name whose stored form ForEachCandidate shows, against its
// unpacked name.
TEST(LetterTable, AgreesWithTheUnpackedNamesOfTheCompiledPlaces) {
  const PlaceData& data = CompiledPlaceData();
  const LetterTable table(data.fragments);
  CountingListener listener;
  PlaceCursor cursor(listener, data);
  PlaceRecord record;
  uint32_t tested = 0, last = 0;
  bool seen = false;
  ForEachCandidate(
      cursor, record,
      [&](uint16_t, const uint8_t* packed, size_t size) {
        last = table.LettersOf(packed, size);
        seen = true;
        return true;
      },
      [&](const PlaceRecord& place) {
        // A record can be visited without the filter being asked; `seen`, cleared after each
        // visit, keeps such a name from being compared with the letters of an earlier one.
        if (seen) {
          EXPECT_EQ(last, Letters(std::string(place.name.view()))) << place.name.view();
          ++tested;
        }
        seen = false;
        return true;
      });
  // Without this the test would pass even if no name had been compared.
  EXPECT_GT(tested, 10000u);
}

}  // namespace
}  // namespace norv
