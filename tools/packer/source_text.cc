/*
 * Formats bytes as the text of a C++ array definition, appended to what the string already holds.
 */
#include "tools/packer/source_text.h"

#include <cstdio>

namespace norv::packer {

void AppendByteArray(std::string& out, std::string_view declaration, const uint8_t* bytes,
                     size_t count) {
  constexpr size_t BytesPerLine = 24;
  out += declaration;
  out += " = {";
  // The longest number, " 255,", takes six bytes with its terminator.
  char number[8];
  for (size_t i = 0; i < count; ++i) {
    if (i % BytesPerLine == 0) out += "\n   ";
    std::snprintf(number, sizeof number, " %u,", unsigned(bytes[i]));
    out += number;
  }
  out += "\n};\n\n";
}

}  // namespace norv::packer
