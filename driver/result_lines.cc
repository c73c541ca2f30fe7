#include "driver/result_lines.h"

#include "driver/text_forms.h"
#include "placestore/code_text.h"
#include "placestore/state_names.h"

namespace norv {

namespace {

// The `count` characters of `text` from `from`, or as many of them as it has: a slice that
// cannot throw.
std::string_view Slice(std::string_view text, size_t from, size_t count = std::string_view::npos) {
  from = from < text.size() ? from : text.size();
  count = count < text.size() - from ? count : text.size() - from;
  return {text.data() + from, count};
}

void WritePiece(Console& console, std::string_view piece, bool high) {
  uint8_t attribute = console.TextAttribute();
  console.SetTextAttribute(high ? attribute | HighIntensity : attribute & ~HighIntensity);
  if (!piece.empty()) console.WriteText(piece);
}

// The text before the match in low intensity, the match in high, the rest in low again.
void WriteWithMatch(Console& console, std::string_view text, size_t p, size_t length) {
  WritePiece(console, Slice(text, 0, p - 1), false);
  WritePiece(console, Slice(text, p - 1, length), true);
  WritePiece(console, Slice(text, p - 1 + length), false);
}

}  // namespace

size_t WriteNameResultLine(Console& console, const PlaceRecord& place, size_t p,
                           std::string_view query) {
  std::string_view name = place.name.view();
  console.ClearToLineEnd();
  WriteWithMatch(console, name, p, query.size());
  std::string_view dots = DotsAfter(name);
  if (!dots.empty()) console.WriteText(dots);
  console.WriteText(" ");
  console.WriteText(StateName(place.state));
  console.WriteText("  ");
  CodeTextBuffer code = CodeText(place.postcode);
  console.WriteText(code.view());
  return name.size() + dots.size() + 1 + 3 + 2 + code.size();
}

size_t WriteCodeResultLine(Console& console, const PlaceRecord& place, std::string_view codeText,
                           size_t p, std::string_view query) {
  console.ClearToLineEnd();
  WriteWithMatch(console, codeText, p, query.size());
  console.WriteText(": ");
  DottedNameBuffer name = DottedName(place.name.view());
  console.WriteText(name.view());
  console.WriteText(" ");
  console.WriteText(StateName(place.state));
  return codeText.size() + 2 + name.size() + 1 + 3;
}

}  // namespace norv
