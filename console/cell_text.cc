/*
 * Cuts text into drawing steps, one character or control at a time. NextTextStep settles four
 * controls and printable ASCII from the first byte alone. The rest goes through DecodeUtf8, whose
 * zero length makes one byte a substitute.
 */
#include "console/cell_text.h"

#include "console/cell_width.h"

namespace norv {
namespace {

TextStep Cell(std::string_view glyph, size_t consumed, uint8_t cells = 1) {
  TextStep step;
  step.glyph = glyph;
  step.consumed = consumed;
  step.cells = cells;
  return step;
}

}  // namespace

Utf8Character DecodeUtf8(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
  if (lead < 0xC2 || lead > 0xF4) return {};
  const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Must come before the loop, which reads up to text[length - 1].
  if (text.size() < length) return {};
  // Keeps the lead's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F, so E2 gives 2.
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return {};
    code = (code << 6) | (byte & 0x3F);
  }
  // Indexed by length: E0 80 80 decodes to 0, under 0x800, so it is refused as overlong.
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {};
  return {length, code};
}

TextStep NextTextStep(std::string_view text) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead == 7 || lead == 8 || lead == 10 || lead == 13) {
    TextStep step;
    step.control = lead;
    step.consumed = 1;
    return step;
  }
  if (lead >= 0x20 && lead < 0x7F) return Cell(text.substr(0, 1), 1);
  const Utf8Character character = DecodeUtf8(text);
  if (character.length == 0) return Cell(Substitute, 1);  // controls, DEL, stray bytes
  // C1 controls are well formed, so both their bytes go as one substitute.
  if (character.code <= 0x9F) return Cell(Substitute, character.length);
  switch (CellClassOf(character.code)) {
    case CellClass::Format:
      return Cell(FormatSubstitute, character.length);
    case CellClass::None:
      return Cell(text.substr(0, character.length), character.length, 0);
    case CellClass::Two:
      return Cell(text.substr(0, character.length), character.length, 2);
    case CellClass::One:
      break;
  }
  return Cell(text.substr(0, character.length), character.length);
}

}  // namespace norv
