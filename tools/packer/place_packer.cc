/*
 * Runs the whole packing, from a list of places to a checked stream with its fragment table and
 * record masks. The places are checked first, then the fragments are taken from the options or
 * chosen from the names, each name is packed, and the records are laid out in three blocks. The
 * result is decoded again and compared with the input before the masks are built from it and
 * checked in turn. The first error ends the work, and the caller then gets an empty result along
 * with the message.
 */
#include "tools/packer/place_packer.h"

#include <string_view>

#include "tools/packer/fragment_chooser.h"
#include "tools/packer/packed_check.h"
#include "tools/packer/place_rules.h"
#include "tools/packer/record_layout.h"

namespace norv::packer {
namespace {

// The names that get packed: each one that differs from the name before it.
std::vector<std::string_view> PackedNames(const std::vector<Place>& places) {
  // The views point into `places`, which must outlive them. Only neighbours are compared, so a
  // name that returns after a different one is listed again.
  std::vector<std::string_view> names;
  for (size_t i = 0; i < places.size(); ++i)
    if (i == 0 || places[i].name != places[i - 1].name) names.push_back(places[i].name);
  return names;
}

// The fragment codes that at least one packed name holds.
int FragmentsUsed(const std::vector<uint8_t>& stream) {
  std::array<bool, 256> used{};
  size_t at = 0;
  while (at < stream.size()) {
    // Postcode and state bytes are stepped over, as they may be 0 or equal a fragment code. The
    // scan has no end test inside a name, so it needs whole records with their terminators.
    at += 3;
    for (; stream[at] != 0; ++at) used[stream[at]] = true;
    ++at;
  }
  int count = 0;
  for (int code = FirstFragmentCode; code <= LastFragmentCode; ++code) count += used[code];
  return count;
}

std::string FitMessage(size_t size, size_t blockSize) {
  return "the places pack into " + std::to_string(size) + " bytes, which do not fit three " +
         "blocks of " + std::to_string(blockSize) + ": that takes more than " +
         std::to_string(2 * blockSize) + " and at most " + std::to_string(3 * blockSize) + " bytes";
}

// Lays the records out in blocks of `blockSize` and checks that they fill three.
std::string LayOut(std::vector<PackedRecord> records, const NamePacker& packer, size_t blockSize,
                   std::vector<uint8_t>& stream) {
  // The records are this call's own copy and the stream is emptied, so a try with one block size
  // leaves nothing behind for the next.
  stream.clear();
  std::string error = LayOutRecords(records, packer, uint32_t(blockSize), stream);
  if (!error.empty()) return error;
  // Block 3 must hold at least one byte: with blocks of 40, 81 to 120 bytes fit, while 80 would
  // leave it empty.
  if (stream.size() <= 2 * blockSize || stream.size() > 3 * blockSize)
    return FitMessage(stream.size(), blockSize);
  return {};
}

std::string PackInto(const std::vector<Place>& places, const PackOptions& options,
                     PackedPlaces& packed) {
  if (options.blockSize > UINT16_MAX - 1)
    return "the block size must be at most " + std::to_string(UINT16_MAX - 1);
  if (places.empty()) return "there are no places";
  // The rules are checked before any packing because NamePacker requires names of valid length and
  // characters.
  for (const Place& place : places) {
    std::string rule = BrokenPlaceRule(place);
    if (!rule.empty()) return "place " + DescribePlace(place) + ": " + rule;
  }
  if (options.fragments) {
    for (const std::string& fragment : *options.fragments)
      if (fragment.size() > MaxFragmentLength)
        return "fragment \"" + fragment + "\" is longer than " + std::to_string(MaxFragmentLength) +
               " characters";
    packed.fragments = *options.fragments;
  } else {
    packed.fragments = ChooseFragments(PackedNames(places));
  }

  // The packer refers to packed.fragments without copying it, so the table must be final by now
  // and stay unchanged while the packer is in use.
  NamePacker packer(packed.fragments);
  std::vector<PackedRecord> records;
  records.reserve(places.size());
  size_t size = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    // A name equal to the one before is stored as an empty packed name, which a reader takes as a
    // repeat. The first place therefore never counts as one.
    bool repeat = i > 0 && places[i].name == places[i - 1].name;
    records.push_back({&places[i], repeat ? std::vector<uint8_t>{} : packer.Pack(places[i].name)});
    // Besides its name, a record takes two bytes of postcode, one of state and a terminator.
    size += 4 + records.back().packedName.size();
  }

  std::string error;
  if (options.blockSize != 0) {
    packed.blockSize = options.blockSize;
    error = LayOut(records, packer, packed.blockSize, packed.stream);
  } else {
    // The smallest block size that works: the tail limits may need a few bytes more than the
    // records take as they are packed, so try a few sizes up from the least.
    size_t least = (size + 2) / 3;
    // The least size is a third of the total, rounded up: 110 bytes give 112 / 3 = 37, and three
    // blocks of 37 hold 111. At most 64 sizes are tried, and if none works the error of the last
    // one is returned.
    for (size_t blockSize = least; blockSize < least + 64 && blockSize < UINT16_MAX; ++blockSize) {
      packed.blockSize = uint32_t(blockSize);
      error = LayOut(records, packer, blockSize, packed.stream);
      if (error.empty()) break;
    }
  }
  if (!error.empty()) return error;
  // LayOut has made sure that this is between 1 and blockSize.
  packed.lastBlockSize = uint32_t(packed.stream.size() - 2 * packed.blockSize);
  packed.placeCount = int(places.size());
  packed.fragmentsUsed = FragmentsUsed(packed.stream);

  // The masks are built from the stream, so it has to prove right first.
  error = CheckPackedPlaces(packed, places);
  if (!error.empty()) return "the packed data fails its check: " + error;
  error = BuildMaskTable(packed.stream, places, packed.masks);
  if (!error.empty()) return "the record masks cannot be made: " + error;
  error = CheckMaskTable(packed.masks, packed.stream, packed.fragments);
  if (!error.empty()) return "the record masks fail their check: " + error;
  return {};
}

}  // namespace

std::string PackPlaces(const std::vector<Place>& places, const PackOptions& options,
                       PackedPlaces& packed) {
  // Clears what an earlier call may have left, since PackInto fills the result step by step.
  packed = PackedPlaces{};
  std::string error = PackInto(places, options, packed);
  // A failure can come after some fields are set, so the partial result is dropped.
  if (!error.empty()) packed = PackedPlaces{};
  return error;
}

}  // namespace norv::packer
