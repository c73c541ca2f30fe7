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
  std::vector<std::string_view> names;
  for (size_t i = 0; i < places.size(); ++i)
    if (i == 0 || places[i].name != places[i - 1].name) names.push_back(places[i].name);
  return names;
}

int FragmentsUsed(const std::vector<PackedRecord>& records) {
  std::array<bool, 256> used{};
  for (const PackedRecord& record : records)
    for (uint8_t b : record.packedName) used[b] = true;
  int count = 0;
  for (int code = FirstFragmentCode; code <= LastFragmentCode; ++code) count += used[code];
  return count;
}

std::string PackInto(const std::vector<Place>& places, const PackOptions& options,
                     PackedPlaces& packed) {
  if (options.blockSize == 0 || options.blockSize > UINT16_MAX)
    return "the block size must be 1 to " + std::to_string(UINT16_MAX);
  for (const Place& place : places) {
    std::string rule = BrokenPlaceRule(place);
    if (!rule.empty()) return "place " + DescribePlace(place) + ": " + rule;
  }
  if (options.fragments) {
    for (const std::string& fragment : *options.fragments)
      if (fragment.size() > MaxFragmentLength)
        return "fragment \"" + fragment + "\" is longer than " +
               std::to_string(MaxFragmentLength) + " characters";
    packed.fragments = *options.fragments;
  } else {
    packed.fragments = ChooseFragments(PackedNames(places));
  }

  NamePacker packer(packed.fragments);
  std::vector<PackedRecord> records;
  records.reserve(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    bool repeat = i > 0 && places[i].name == places[i - 1].name;
    records.push_back({&places[i], repeat ? std::vector<uint8_t>{} : packer.Pack(places[i].name)});
  }
  std::string error = LayOutRecords(records, packer, options.blockSize, packed.stream);
  if (!error.empty()) return error;

  size_t size = packed.stream.size();
  if (size <= 2 * size_t(options.blockSize) || size > 3 * size_t(options.blockSize))
    return "the places pack into " + std::to_string(size) + " bytes, which do not fit three " +
           "blocks: that takes more than " + std::to_string(2 * size_t(options.blockSize)) +
           " and at most " + std::to_string(3 * size_t(options.blockSize)) + " bytes";
  packed.blockSize = options.blockSize;
  packed.lastBlockSize = uint32_t(size - 2 * size_t(options.blockSize));
  packed.placeCount = int(places.size());
  packed.fragmentsUsed = FragmentsUsed(records);

  error = CheckPackedPlaces(packed, places);
  if (!error.empty()) return "the packed data fails its check: " + error;
  return {};
}

}  // namespace

std::string PackPlaces(const std::vector<Place>& places, const PackOptions& options,
                       PackedPlaces& packed) {
  packed = PackedPlaces{};
  std::string error = PackInto(places, options, packed);
  if (!error.empty()) packed = PackedPlaces{};
  return error;
}

}  // namespace norv::packer
