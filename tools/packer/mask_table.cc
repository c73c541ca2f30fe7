/*
 * Makes one 32-bit mask per record, and checks finished masks against the stream. Both functions
 * walk the records end to end, each a header, a packed name and a zero byte. Building takes the
 * letters from the place list, while checking decodes them from the stream, so a disagreement
 * between the two shows up as a fault.
 */
#include "tools/packer/mask_table.h"

#include "placestore/place_data.h"
#include "placestore/record_masks.h"

namespace norv::packer {
namespace {

std::string RecordFault(size_t index, const std::string& what) {
  return "record " + std::to_string(index + 1) + ": " + what;
}

}  // namespace

std::string BuildMaskTable(const std::vector<uint8_t>& stream, const std::vector<Place>& places,
                           MaskTable& table) {
  table = MaskTable{};
  size_t at = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    if (i % GroupSize == 0) table.groupStarts.push_back(uint32_t(at));
    size_t size = 0;
    while (stream.at(at + RecordHeaderSize + size) != 0) ++size;
    // The size has the bits above the 26 letters, so 63 is the most that fits; 64 would be shifted
    // out and read as 0.
    if (size > MostMaskedPackedSize)
      return RecordFault(i, "its packed name of " + std::to_string(size) +
                                " bytes is longer than a mask can tell");
    // A repeated name has size 0 here but still gets the letters of its full name.
    table.masks.push_back(LettersOf(places[i].name) | uint32_t(size) << PackedSizeShift);
    at += RecordOverhead + size;
  }
  // Fills up the last group: 20 records in groups of 16 give 32 masks, the last 12 of them 0.
  table.masks.resize(table.groupStarts.size() * GroupSize, 0);
  return {};
}

std::string CheckMaskTable(const MaskTable& table, const std::vector<uint8_t>& stream,
                           const FragmentList& fragments) {
  // Lives outside the loop because a record with an empty packed name repeats the name before it.
  std::string name;
  size_t at = 0;
  size_t index = 0;
  for (; at < stream.size(); ++index) {
    if (index >= table.masks.size()) return RecordFault(index, "it has no mask");
    if (index % GroupSize == 0 && (index / GroupSize >= table.groupStarts.size() ||
                                   table.groupStarts[index / GroupSize] != at))
      return RecordFault(index, "its group's start is not its offset " + std::to_string(at));
    const size_t nameStart = at + RecordHeaderSize;
    std::string packedName;
    for (at = nameStart; at < stream.size() && stream[at] != 0; ++at) {
      const uint8_t b = stream[at];
      packedName += b >= FirstFragmentCode && b <= LastFragmentCode
                        ? fragments[b - FirstFragmentCode]
                        : std::string(1, char(b));
    }
    ++at;  // the terminator
    const size_t size = at - 1 - nameStart;
    if (size > 0) name = packedName;
    uint32_t letters = 0;
    for (char c : name)
      if (c >= 'A' && c <= 'Z') letters |= uint32_t(1) << (c - 'A');
    const uint32_t mask = table.masks[index];
    if ((mask & LetterBits) != letters) return RecordFault(index, "its mask has other letters");
    if (mask >> PackedSizeShift != size) return RecordFault(index, "its mask has another size");
  }
  // `index` is now the number of records; rounded up, 20 records need 2 groups. This also finds
  // surplus group starts, which the loop never looks at.
  if (table.groupStarts.size() != (index + GroupSize - 1) / GroupSize)
    return "the table has " + std::to_string(table.groupStarts.size()) + " group starts for " +
           std::to_string(index) + " records";
  if (table.masks.size() != table.groupStarts.size() * GroupSize)
    return "the masks are not whole groups";
  for (size_t i = index; i < table.masks.size(); ++i)
    if (table.masks[i] != 0) return RecordFault(i, "a mask after the last record is not 0");
  return {};
}

}  // namespace norv::packer
