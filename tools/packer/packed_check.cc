/*
 * Decodes a packed stream from its first byte to its last and compares each record with the input
 * list. The block sizes and the fragment table are checked first, because the decoding relies on
 * them. Each record then passes through the same steps: read the fields, expand the name or keep
 * the one before, check where the name ends, apply the place rules and compare with the list. The
 * first fault ends the run and is returned as a message; an empty string means that none was
 * found.
 */
#include "tools/packer/packed_check.h"

#include "tools/packer/place_rules.h"
#include "tools/packer/record_layout.h"

namespace norv::packer {
namespace {

class Checker {
 public:
  // Keeps references only, so both arguments must outlive the checker.
  Checker(const PackedPlaces& packed, const std::vector<Place>& places)
      : packed_(packed), places_(places) {}

  std::string Run() {
    // This has to come first: EndsInsideBlock divides by blockSize, and its block arithmetic needs
    // the stream to be exactly two full blocks and a last one that is no longer than they are.
    if (packed_.blockSize == 0 || packed_.lastBlockSize == 0 ||
        packed_.lastBlockSize > packed_.blockSize ||
        packed_.stream.size() != 2 * packed_.blockSize + packed_.lastBlockSize)
      return "the stream of " + std::to_string(packed_.stream.size()) +
             " bytes is not three blocks, two of " + std::to_string(packed_.blockSize) +
             " bytes and a last one of 1 to " + std::to_string(packed_.blockSize);
    for (size_t f = 0; f < packed_.fragments.size(); ++f)
      if (packed_.fragments[f].size() > MaxFragmentLength)
        return "fragment " + std::to_string(FirstFragmentCode + f) + " is longer than " +
               std::to_string(MaxFragmentLength) + " characters";

    // Declared outside the loop because a record with an empty packed name takes the name still
    // held here from the record before.
    Place place;
    size_t count = 0;
    size_t at = 0;
    while (at < packed_.stream.size()) {
      // The shortest record is 4 bytes: two of postcode, one of state and the terminator of an
      // empty name.
      if (packed_.stream.size() - at < 4) return Fault(count, "the last record is cut off");
      // The low byte comes first: 200 and 17 give 200 + 256 * 17 = 4552.
      place.postcode = packed_.stream[at] + 256u * packed_.stream[at + 1];
      place.state = packed_.stream[at + 2];
      at += 3;
      size_t nameStart = at;
      std::string name;
      while (at < packed_.stream.size() && packed_.stream[at] != 0) {
        uint8_t b = packed_.stream[at++];
        if (b >= FirstFragmentCode && b <= LastFragmentCode)
          name += packed_.fragments[b - FirstFragmentCode];
        else
          name += char(b);
      }
      if (at == packed_.stream.size()) return Fault(count, "the last record has no terminator");
      ++at;  // the terminator
      // The position is now one past the terminator, so an empty packed name leaves it at exactly
      // nameStart + 1.
      if (nameStart + 1 < at) {
        place.name = std::move(name);
        std::string broken = EndsInsideBlock(nameStart, at - 1);
        if (!broken.empty()) return Fault(count, broken);
      } else if (count == 0) {
        return Fault(count, "the first record cannot repeat the name before it");
      }
      // The rules come before the comparison, so that a bad value present in both the list and the
      // stream is reported as a broken rule and not accepted as a match.
      std::string rule = BrokenPlaceRule(place);
      if (!rule.empty()) return Fault(count, rule);
      if (count >= places_.size() || !(place == places_[count]))
        return Fault(count, "it reads back as " + DescribePlace(place));
      ++count;
    }
    if (count != places_.size())
      return "the stream holds " + std::to_string(count) + " places, not " +
             std::to_string(places_.size());
    return {};
  }

 private:
  // A name whose first byte lies below its block's tail limit must have its terminator in the
  // same block.
  std::string EndsInsideBlock(size_t first, size_t terminator) const {
    size_t block = std::min<size_t>(first / packed_.blockSize, 2);
    size_t blockStart = block * packed_.blockSize;
    size_t size = block < 2 ? packed_.blockSize : packed_.lastBlockSize;
    // Positions count from 1 within the block. With blocks of 42, a name whose first byte is at
    // index 18 has position 19, and a terminator at index 42 is already in block 2.
    size_t position = first - blockStart + 1;
    if (position < TailLimit(uint32_t(size)) && terminator >= blockStart + size)
      return "its name starts below the tail limit of block " + std::to_string(block + 1) +
             " but does not end inside that block";
    return {};
  }

  std::string Fault(size_t index, const std::string& what) const {
    // The index equals the size of the list when the stream holds more records than the list has
    // places.
    std::string place = index < places_.size() ? DescribePlace(places_[index]) : "beyond the list";
    return "packed place " + std::to_string(index + 1) + " (" + place + "): " + what;
  }

  const PackedPlaces& packed_;
  const std::vector<Place>& places_;
};

}  // namespace

std::string CheckPackedPlaces(const PackedPlaces& packed, const std::vector<Place>& places) {
  return Checker(packed, places).Run();
}

}  // namespace norv::packer
