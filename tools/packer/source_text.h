// Pieces of the C++ source that the packer writes, shared by the writers of the place data and
// of the receivers' table.
#ifndef NORV_TOOLS_PACKER_SOURCE_TEXT_H_
#define NORV_TOOLS_PACKER_SOURCE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norv::packer {

// Appends `declaration = {` and the `count` bytes as decimal numbers, 24 a line, then `};`:
// the definition of a byte array, e.g. for the declaration "constexpr uint8_t Block[40]".
void AppendByteArray(std::string& out, std::string_view declaration, const uint8_t* bytes,
                     size_t count);

}  // namespace norv::packer

#endif  // NORV_TOOLS_PACKER_SOURCE_TEXT_H_
