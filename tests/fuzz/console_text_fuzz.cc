// Arbitrary bytes as text for the consoles. Through the terminal console's steps
// (cell_text.h): every byte is used once, a control carried out is one of its four, and what
// is drawn is a substitute (U+FFFD, or "?" for a format control) or one well-formed character
// that is neither a control nor C1, in the cells the width table (cell_width.h) gives it, so
// that no escape byte reaches the terminal and its cells are counted as the terminal counts
// them. Through the plain console into a file: no control but the line ends, and no byte from
// 0x80 up that is not in the UTF-8 of a printable character.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cell_text.h"
#include "console/cell_width.h"
#include "console/plain/plain_console.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The one character that `glyph` holds, by its own reading of UTF-8 (0 where it holds none).
char32_t OneCharacter(std::string_view glyph) {
  const unsigned char lead = static_cast<unsigned char>(glyph[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 0 || glyph.size() != length) return 0;
  char32_t character = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(glyph[i]);
    if (!norv::IsContinuation(byte)) return 0;
    character = (character << 6) | (byte & 0x3F);
  }
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < Smallest[length] || (character >= 0xD800 && character <= 0xDFFF) ||
      character > 0x10FFFF) {
    return 0;
  }
  return character;
}

uint8_t CellsOf(norv::CellClass cells) {
  return cells == norv::CellClass::Two ? 2 : cells == norv::CellClass::None ? 0 : 1;
}

void CheckSteps(std::string_view text) {
  while (!text.empty()) {
    const norv::TextStep step = norv::NextTextStep(text);
    Check(step.consumed >= 1 && step.consumed <= text.size());
    const std::string_view used = text.substr(0, step.consumed);
    if (step.control != 0) {
      Check(step.control == 7 || step.control == 8 || step.control == 10 || step.control == 13);
      Check(step.consumed == 1 && uint8_t(text[0]) == step.control);
    } else if (step.glyph == used) {
      const char32_t character = OneCharacter(step.glyph);
      Check(character >= 0x20 && character != 0x7F && !(character >= 0x80 && character <= 0x9F));
      const norv::CellClass cells = norv::CellClassOf(character);
      Check(cells != norv::CellClass::Format && step.cells == CellsOf(cells));
    } else if (step.glyph == norv::FormatSubstitute) {
      Check(norv::CellClassOf(OneCharacter(used)) == norv::CellClass::Format);
      Check(step.cells == 1);
    } else {
      Check(step.glyph == norv::Substitute && step.cells == 1);
    }
    text.remove_prefix(step.consumed);
  }
}

void CheckPlain(std::string_view text) {
  static const int out = memfd_create("console_text_fuzz", 0);
  static const int err = memfd_create("console_text_fuzz_err", 0);
  Check(out >= 0 && err >= 0);
  Check(ftruncate(out, 0) == 0 && lseek(out, 0, SEEK_SET) == 0);
  {
    norv::PlainConsole plain(out, err);
    plain.WriteText(text);
    plain.NewLine();
    plain.Flush();
  }
  std::string written(size_t(lseek(out, 0, SEEK_CUR)), '\0');
  Check(pread(out, written.data(), written.size(), 0) == ssize_t(written.size()));
  for (size_t at = 0; at < written.size();) {
    const unsigned char byte = static_cast<unsigned char>(written[at]);
    Check((byte >= 0x20 && byte != 0x7F) || byte == '\n');
    if (byte < 0x80) {
      ++at;
      continue;
    }
    size_t length = 2;
    while (length <= 4 && OneCharacter(std::string_view(written).substr(at, length)) == 0) {
      ++length;
    }
    Check(length <= 4 && OneCharacter(std::string_view(written).substr(at, length)) > 0x9F);
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSteps(text);
  CheckPlain(text);
  return 0;
}
