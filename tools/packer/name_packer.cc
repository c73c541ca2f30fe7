#include "tools/packer/name_packer.h"

#include <algorithm>
#include <cassert>

namespace norv::packer {

NamePacker::NamePacker(const FragmentList& fragments) : fragments_(fragments) {
  for (int i = 0; i < FragmentCount; ++i) {
    const std::string& entry = fragments[i];
    if (entry.size() >= 2 && entry.size() <= MaxFragmentLength && uint8_t(entry[0]) < 128)
      byFirstChar_[uint8_t(entry[0])].push_back(uint8_t(FirstFragmentCode + i));
  }
}

// Calls visit(code, length) for every piece that can start the rest of the name at `at`: the
// character itself, then each matching fragment.
template <typename Visit>
void NamePacker::ForEachPiece(std::string_view name, size_t at, Visit visit) const {
  uint8_t c = uint8_t(name[at]);
  visit(c, size_t(1));
  if (c >= 128) return;
  std::string_view rest = name.substr(at);
  for (uint8_t code : byFirstChar_[c]) {
    const std::string& entry = fragments_[code - FirstFragmentCode];
    if (rest.starts_with(entry)) visit(code, entry.size());
  }
}

std::vector<uint8_t> NamePacker::Pack(std::string_view name) const {
  assert(!name.empty() && name.size() <= MaxNameLength);
  // fewest[i]: the fewest bytes that pack name[i..]; pick[i]: the first byte of that packing.
  std::array<uint8_t, MaxNameLength + 1> fewest{}, pick{}, step{};
  for (size_t i = name.size(); i-- > 0;) {
    fewest[i] = UINT8_MAX;
    ForEachPiece(name, i, [&](uint8_t code, size_t length) {
      if (fewest[i + length] + 1 < fewest[i]) {
        fewest[i] = uint8_t(fewest[i + length] + 1);
        pick[i] = code;
        step[i] = uint8_t(length);
      }
    });
  }
  std::vector<uint8_t> packed;
  for (size_t i = 0; i < name.size(); i += step[i]) packed.push_back(pick[i]);
  return packed;
}

NamePacker::LengthTable NamePacker::Lengths(std::string_view name) const {
  assert(!name.empty() && name.size() <= MaxNameLength);
  LengthTable lengths{};
  lengths[name.size()] = 1;
  for (size_t i = name.size(); i-- > 0;)
    ForEachPiece(name, i, [&](uint8_t, size_t n) { lengths[i] |= lengths[i + n] << 1; });
  return lengths;
}

uint64_t NamePacker::PackedLengths(std::string_view name) const {
  return Lengths(name)[0];
}

std::vector<uint8_t> NamePacker::PackToLength(std::string_view name, int length) const {
  const LengthTable lengths = Lengths(name);
  if (length < 0 || length >= 64 || !(lengths[0] >> length & 1)) return {};
  // Walk forward, taking at each point the first piece that leaves the rest packable in the
  // bytes that remain.
  std::vector<uint8_t> packed;
  size_t i = 0;
  int left = length;
  while (i < name.size()) {
    bool taken = false;
    ForEachPiece(name, i, [&](uint8_t code, size_t n) {
      if (!taken && left >= 1 && (lengths[i + n] >> (left - 1) & 1)) {
        packed.push_back(code);
        i += n;
        --left;
        taken = true;
      }
    });
    assert(taken);
  }
  return packed;
}

}  // namespace norv::packer
