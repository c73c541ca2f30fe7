/*
 * Builds the sequence from left to right in a fixed buffer: the reset, then only the parts in
 * which the attribute differs from plain light grey on black.
 */
#include "console/terminal/attribute_sgr.h"

namespace norv {
namespace {

// PC colour numbers (blue is 1, red is 4) to ANSI ones (red is 1, blue is 4).
constexpr char AnsiColour[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};
constexpr uint8_t LightGrey = 7;
constexpr uint8_t Black = 0;

// Nothing here checks for room, so the pieces must fit the 16 bytes; 0xCE, the longest, takes 14.
void Append(SgrSequence& sgr, std::string_view text) {
  for (char c : text) sgr.bytes[sgr.length++] = c;
}

}  // namespace

SgrSequence AttributeSgr(uint8_t attribute) {
  SgrSequence sgr;
  Append(sgr, "\x1b[0");
  if (attribute & 0x08) Append(sgr, ";1");
  if (attribute & 0x80) Append(sgr, ";5");
  uint8_t foreground = attribute & 0x07;
  // Masked because bit 7 is blink: 0xCE gives background 4, not 12.
  uint8_t background = (attribute >> 4) & 0x07;
  if (foreground != LightGrey) {
    const char colour[] = {';', '3', AnsiColour[foreground]};
    Append(sgr, std::string_view(colour, sizeof colour));
  }
  if (background != Black) {
    const char colour[] = {';', '4', AnsiColour[background]};
    Append(sgr, std::string_view(colour, sizeof colour));
  }
  Append(sgr, "m");
  return sgr;
}

}  // namespace norv
