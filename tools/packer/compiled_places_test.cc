// The place data compiled into the program, as the packer made it, against the list it was
// packed from.
#include "placestore/compiled_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "placestore/place_reader.h"
#include "tools/packer/place_list.h"

namespace norv {
namespace {

// Parses the CSV afresh for the tests to compare with. The checks are EXPECT because ASSERT's bare
// return does not compile in a function that returns a value, so after a failure the code runs on,
// with "." standing in for an unset directory.
std::vector<packer::Place> PlaceList() {
  const char* source = std::getenv("NORV_SOURCE_DIR");
  EXPECT_NE(source, nullptr) << "NORV_SOURCE_DIR is set by CTest";
  std::ifstream file(std::string(source ? source : ".") + "/data/places.csv", std::ios::binary);
  EXPECT_TRUE(file) << "cannot open data/places.csv";
  std::stringstream text;
  text << file.rdbuf();
  std::vector<packer::Place> places;
  EXPECT_EQ(packer::ParsePlaceCsv(text.str(), places), "");
  return places;
}

// Keeps the argument of each call in order, so that a test can compare the whole sequence and not
// only its length.
class CountingListener : public BlockListener {
 public:
  void BlockEntered(uint16_t finished) override { calls.push_back(finished); }
  std::vector<uint16_t> calls;
};

TEST(CompiledPlacesTest, ReadsBackEveryRowOfThePlaceListInOrder) {
  std::vector<packer::Place> places = PlaceList();
  ASSERT_FALSE(places.empty());
  CountingListener listener;
  PlaceCursor cursor(listener);
  PlaceRecord record;
  size_t count = 0;
  while (ReadPlace(cursor, record)) {
    // Must come before places[count] is read: a cursor that yields more rows than the list has
    // would index past its end.
    ASSERT_LT(count, places.size());
    const packer::Place& place = places[count];
    // The first place, at count 0, is reported as row 2.
    ASSERT_EQ(record.postcode, place.postcode) << "row " << count + 2;
    ASSERT_EQ(record.state, place.state) << "row " << count + 2;
    ASSERT_EQ(record.name.view(), place.name) << "row " << count + 2;
    ++count;
  }
  // The loop ends when the cursor does, so places missing from the end of the compiled data show
  // only here.
  EXPECT_EQ(count, places.size());
  EXPECT_EQ(int(count), CompiledPlaceCount);
  // A full read reports each block once and in order; a repeated or skipped call changes the
  // vector.
  EXPECT_EQ(listener.calls, (std::vector<uint16_t>{0, 1, 2}));
}

TEST(CompiledPlacesTest, SizesAreThoseOfThreeBlocks) {
  const PlaceData& data = CompiledPlaceData();
  EXPECT_EQ(data.blockSize, BlockSize);
  EXPECT_EQ(data.lastBlockSize, LastBlockSize);
  EXPECT_EQ(data.TotalBytes(), TotalPlaceBytes);
  // Together these two bounds mean that the data needs a third block and no fourth.
  EXPECT_GT(TotalPlaceBytes, 2u * BlockSize);
  EXPECT_LE(TotalPlaceBytes, 3u * BlockSize);
  EXPECT_EQ(data.blocks[2][LastBlockSize - 1], 0) << "the data ends with a terminator";
}

// The fast loop reads the piece table and the guarded loop the fragment table; they must
// agree on every byte.
TEST(CompiledPlacesTest, PieceTableAgreesWithTheFragmentTable) {
  const PlaceData& data = CompiledPlaceData();
  ASSERT_NE(data.pieces, nullptr);
  for (int b = 1; b < 256; ++b) {
    const PieceSlot& slot = (*data.pieces)[b];
    std::string_view piece(slot.chars, slot.length);
    // A byte in the fragment range must give its fragment, and any other byte from 1 up must give
    // itself as a piece of one character.
    if (b >= FirstFragmentCode && b <= LastFragmentCode)
      EXPECT_EQ(piece, (*data.fragments)[b - FirstFragmentCode]) << b;
    else
      EXPECT_EQ(piece, std::string(1, char(b))) << b;
  }
}

// Name, state and postcode must all match, and the postcode is a number, so Darwin's 0800 is
// compared as 800. Names are collected in reading order, so the final check also fails on a
// duplicate or a changed order.
TEST(CompiledPlacesTest, HoldsWellKnownPlaces) {
  std::vector<std::string> found;
  CountingListener listener;
  PlaceCursor cursor(listener);
  PlaceRecord record;
  while (ReadPlace(cursor, record)) {
    std::string name(record.name.view());
    if ((name == "MALENY" && record.state == 4 && record.postcode == 4552) ||
        (name == "DARWIN" && record.state == 6 && record.postcode == 800) ||
        (name == "SYDNEY" && record.state == 1 && record.postcode == 2000))
      found.push_back(name);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"DARWIN", "MALENY", "SYDNEY"}));
}

TEST(CompiledPlacesTest, NamesTheSourceOfTheDataFolder) {
  const char* source = std::getenv("NORV_SOURCE_DIR");
  // ASSERT stops the test here, since building a std::string from a null pointer is undefined.
  ASSERT_NE(source, nullptr) << "NORV_SOURCE_DIR is set by CTest";
  std::ifstream file(std::string(source) + "/data/source.txt");
  std::string line;
  ASSERT_TRUE(std::getline(file, line)) << "cannot read data/source.txt";
  EXPECT_EQ(PlaceDataSource, line);
}

}  // namespace
}  // namespace norv
