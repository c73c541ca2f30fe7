#include "console/cell_text.h"

namespace norv {
namespace {

struct Range {
  char32_t first, last;
};

// Characters drawn in no cell (combining marks, zero-width and direction controls, variation
// selectors) or in two (East Asian wide and full-width forms, emoji), by block; a coarse table,
// erring towards the substitute.
constexpr Range NotOneCell[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06ED},   {0x1100, 0x115F},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x20D0, 0x20FF},   {0x231A, 0x231B},   {0x2329, 0x232A},
    {0x23E9, 0x23EC},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE00, 0xFE0F},
    {0xFE10, 0xFE19},   {0xFE20, 0xFE6F},   {0xFEFF, 0xFEFF},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0xFFF9, 0xFFFB},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF},
    {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F2FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD},
    {0xE0000, 0xE0FFF},
};

TextStep Cell(std::string_view glyph, size_t consumed) {
  TextStep step;
  step.glyph = glyph;
  step.consumed = consumed;
  return step;
}

}  // namespace

bool FillsOneCell(char32_t character) {
  for (const Range& range : NotOneCell) {
    if (character < range.first) return true;  // the table is in order
    if (character <= range.last) return false;
  }
  return true;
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
  if (lead < 0xC2 || lead > 0xF4) return Cell(Substitute, 1);  // controls, DEL, stray bytes

  size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() < length) return Cell(Substitute, 1);
  char32_t character = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return Cell(Substitute, 1);
    character = (character << 6) | (byte & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and anything past U+10FFFF are not well-formed.
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < Smallest[length] || (character >= 0xD800 && character <= 0xDFFF) ||
      character > 0x10FFFF) {
    return Cell(Substitute, 1);
  }
  if (character <= 0x9F || !FillsOneCell(character)) return Cell(Substitute, length);
  return Cell(text.substr(0, length), length);
}

}  // namespace norv
