// Packing one name with a fragment table.
//
// A packed name is a sequence of bytes, each standing for one piece of the name: a byte from
// 1 to 126 (or 255) is that one character, a code from FirstFragmentCode to LastFragmentCode
// stands for the table's entry for that code. Names hold printable ASCII only, so every
// character can also be written as itself.
#ifndef NORV_TOOLS_PACKER_NAME_PACKER_H_
#define NORV_TOOLS_PACKER_NAME_PACKER_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "placestore/place_data.h"

namespace norv::packer {

// The entries for codes FirstFragmentCode to LastFragmentCode, in order.
using FragmentList = std::array<std::string, FragmentCount>;

class NamePacker {
 public:
  explicit NamePacker(const FragmentList& fragments);

  // The packing with the fewest bytes (an optimal parse, not a greedy one).
  // REQUIRES: `name` holds 1 to MaxNameLength printable ASCII characters.
  std::vector<uint8_t> Pack(std::string_view name) const;

  // Bit k is set when some packing of `name` takes exactly k bytes.
  // REQUIRES: as for Pack.
  uint64_t PackedLengths(std::string_view name) const;

  // A packing of exactly `length` bytes, or an empty vector when there is none.
  // REQUIRES: as for Pack.
  std::vector<uint8_t> PackToLength(std::string_view name, int length) const;

 private:
  // Codes of the entries of 2 or more characters that begin with each character; an entry of
  // 0 or 1 characters never packs a name shorter than its characters do.
  std::array<std::vector<uint8_t>, 128> byFirstChar_;
  const FragmentList& fragments_;

  template <typename Visit>
  void ForEachPiece(std::string_view name, size_t at, Visit visit) const;
  // For each i, bit k set when name[i..] packs into exactly k bytes.
  using LengthTable = std::array<uint64_t, MaxNameLength + 1>;
  LengthTable Lengths(std::string_view name) const;
};

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_NAME_PACKER_H_
