#include "report/result_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "placestore/code_text.h"
#include "placestore/state_names.h"
#include "text/text_forms.h"

namespace norv {

namespace {

void WritePiece(Console& console, std::string_view piece, bool high) {
  uint8_t attribute = console.TextAttribute();
  console.SetTextAttribute(high ? attribute | HighIntensity : attribute & ~HighIntensity);
  if (!piece.empty()) console.WriteText(piece);
}

// On a screen: the line before the match in low intensity, the match in high, the rest in low
// again; the callers form the line whole, so that its rest, all in one intensity, is one text.
// Where nobody looks (a pipe, a file) intensity shows nowhere, so the line is one text.
// Inline in both lines: 26 instructions fewer per result line (callgrind, `norv e`).
[[gnu::always_inline]] inline void WriteWithMatch(Console& console, std::string_view line, size_t p,
                                                  size_t length) {
  if (!console.IsInteractive()) {
    console.WriteText(line);
    return;
  }
  WritePiece(console, Slice(line, 0, p - 1), false);
  WritePiece(console, Slice(line, p - 1, length), true);
  WritePiece(console, Slice(line, p - 1 + length), false);
}

// The dots are copied whole (NameDots): the line's buffer has room for all of them after any
// name, and what lies past the name's share is overwritten or past the line's end.
static_assert(int(sizeof(PlaceName::chars)) >= int(MaxNameLength));

// Appends, by copies of fixed sizes only, the name and its dots to the NameWidth columns:
// the name's whole buffer, then all the dots over what follows the name.
size_t PutDottedName(char* at, const PlaceName& name) {
  std::memcpy(at, name.chars, MaxNameLength);
  std::memcpy(at + name.length, NameDots.data(), NameWidth);
  return name.length + DotsAfter(name.view()).size();
}

// Appends the code text of `postcode`: the four digits of every postcode of the place data
// two at a time straight from DigitPairs, which saves the copy of a CodeTextBuffer, 18
// instructions per result line (callgrind, `norv e`).
// A postcode of five digits, out of line: its buffer would put a guard of the stack into every
// line's forming, 11 instructions a result line of `norv e` (callgrind).
[[gnu::noinline]] size_t PutFiveDigitCodeText(char* at, uint16_t postcode) {
  const CodeTextBuffer code = CodeText(postcode);
  std::memcpy(at, code.chars, sizeof code.chars);
  return code.size();
}

size_t PutCodeText(char* at, uint16_t postcode) {
  if (postcode >= 10000) [[unlikely]]
    return PutFiveDigitCodeText(at, postcode);
  const unsigned high = postcode / 100u;
  std::memcpy(at, DigitPairs + 2 * high, 2);
  std::memcpy(at + 2, DigitPairs + 2 * (postcode - high * 100u), 2);
  return CodeWidth;
}

}  // namespace

// The state's column of a name search's line with its blanks, " QLD  ", 8 bytes a state: the
// middle of the line in one copy, 9 instructions fewer per line (callgrind, `norv e`).
struct StateColumn {
  char chars[8];
};
constexpr std::array<StateColumn, StateNames.size()> StateColumns = [] {
  std::array<StateColumn, StateNames.size()> columns{};
  for (size_t state = 0; state < StateNames.size(); ++state)
    columns[state] = {
        ' ', StateNames[state][0], StateNames[state][1], StateNames[state][2], ' ', ' ', 0, 0};
  return columns;
}();

size_t FormNameResultLine(char* line, const PlaceRecord& place) {
  const size_t length = PutDottedName(line, place.name);
  const size_t state = place.state < StateColumns.size() ? place.state : 0;
  std::memcpy(line + length, StateColumns[state].chars, sizeof(StateColumn));
  return length + 6 + PutCodeText(line + length + 6, place.postcode);
}

size_t WriteNameResultLine(Console& console, const PlaceRecord& place, size_t p,
                           size_t matchLength) {
  console.ClearToLineEnd();
  char line[ResultLineRoom];
  const size_t length = FormNameResultLine(line, place);
  WriteWithMatch(console, std::string_view(line, length), p, matchLength);
  return length;
}

size_t FormCodeResultLine(char* line, const PlaceRecord& place, std::string_view codeText) {
  size_t length = std::min(codeText.size(), sizeof(CodeTextBuffer::chars));
  std::memcpy(line, codeText.data(), length);
  line[length] = ':';
  line[length + 1] = ' ';
  length += 2;
  length += PutDottedName(line + length, place.name);
  line[length] = ' ';
  std::memcpy(line + length + 1, StateName(place.state).data(), 3);
  return length + 4;
}

size_t WriteCodeResultLine(Console& console, const PlaceRecord& place, std::string_view codeText,
                           size_t p, size_t matchLength) {
  console.ClearToLineEnd();
  char line[ResultLineRoom];
  const size_t length = FormCodeResultLine(line, place, codeText);
  WriteWithMatch(console, std::string_view(line, length), p, matchLength);
  return length;
}

}  // namespace norv
