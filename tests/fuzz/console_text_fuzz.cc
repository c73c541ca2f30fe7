// Arbitrary bytes as text for the consoles. Through the terminal console's steps
// (cell_text.h): every byte is used once, a control carried out is one of its four, and what
// is drawn is the substitute or one well-formed character that is neither a control nor C1, in
// the cells the width table gives it, so that no escape byte reaches the terminal. Through the
// plain console into a file: no escape byte and no other control than the line ends.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cell_text.h"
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

void CheckSteps(std::string_view text) {
  while (!text.empty()) {
    const norv::TextStep step = norv::NextTextStep(text);
    Check(step.consumed >= 1 && step.consumed <= text.size());
    if (step.control != 0) {
      Check(step.control == 7 || step.control == 8 || step.control == 10 || step.control == 13);
      Check(step.consumed == 1 && uint8_t(text[0]) == step.control);
    } else if (step.glyph != norv::Substitute) {
      Check(step.glyph == text.substr(0, step.consumed));
      const char32_t character = OneCharacter(step.glyph);
      Check(character >= 0x20 && character != 0x7F && !(character >= 0x80 && character <= 0x9F));
      Check(norv::FillsOneCell(character));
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
  for (char c : written) Check(uint8_t(c) >= 0x20 || c == '\n');
  for (char c : written) Check(c != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSteps(text);
  CheckPlain(text);
  return 0;
}
