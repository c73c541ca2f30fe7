// norv-cellwidths: writes the console's table of character widths from the Unicode data.
//
//   norv-cellwidths DerivedGeneralCategory.txt EastAsianWidth.txt OUT.cc
//
// Each code point gets one of the classes of console/cell_width.h. The rules are those by which
// glibc makes its wcwidth, which the terminals that count cells themselves use or follow:
//  - a nonspacing or enclosing mark (Mn, Me) takes no cell, and so do the Hangul vowels and
//    final consonants that join the syllable before them (U+1160-U+11FF, U+D7B0-U+D7FF);
//  - a format control (Cf) is a class of its own, drawn by the console as "?";
//  - a character whose East Asian width is W or F takes two cells, as do U+3248-U+324F and
//    U+4DC0-U+4DFF, which glibc counts as wide;
//  - anything else takes one.
// An unassigned code point takes the class before it where that is one or two cells (so that
// the runs stay few), else one cell: a terminal draws what it does not know in at least one.
//
// The table is a list of runs of one class from U+0000 up, each in one to four bytes: the
// class in bits 6 and 7 of the first byte, the run's length less one in its bits 0 to 4 and in
// bits 0 to 6 of each byte after it, bit 5 of the first byte and bit 7 of the others saying
// that another byte follows. About a kilobyte, read from the start (only text that is not ASCII
// is looked up, and only on a terminal).
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/cell_width.h"

namespace {

constexpr char32_t CodeSpace = 0x110000;

struct Line {
  char32_t first, last;
  std::string value;
};

// The data lines of a Unicode data file: "XXXX[..YYYY] ; value # comment".
bool ReadLines(const char* path, std::vector<Line>& lines) {
  std::ifstream file(path);
  if (!file) return false;
  std::string text;
  while (std::getline(file, text)) {
    text = text.substr(0, text.find('#'));
    const size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) continue;
    Line line;
    const std::string range = text.substr(0, semicolon);
    line.first = char32_t(std::stoul(range, nullptr, 16));
    const size_t dots = range.find("..");
    line.last = dots == std::string::npos
                    ? line.first
                    : char32_t(std::stoul(range.substr(dots + 2), nullptr, 16));
    for (char c : text.substr(semicolon + 1))
      if (c != ' ' && c != '\t' && c != '\r') line.value += c;
    lines.push_back(line);
  }
  return true;
}

std::vector<uint8_t> Classes(const std::vector<Line>& categories, const std::vector<Line>& widths) {
  using norv::CellClass;
  std::vector<std::string> category(CodeSpace, "Cn");
  for (const Line& line : categories)
    for (char32_t c = line.first; c <= line.last; ++c) category[c] = line.value;
  std::vector<uint8_t> classes(CodeSpace, uint8_t(CellClass::One));
  auto set = [&](char32_t first, char32_t last, CellClass cellClass) {
    for (char32_t c = first; c <= last; ++c)
      if (category[c] != "Cn") classes[c] = uint8_t(cellClass);
  };
  for (const Line& line : widths)
    if (line.value == "W" || line.value == "F") set(line.first, line.last, CellClass::Two);
  set(0x3248, 0x324F, CellClass::Two);
  set(0x4DC0, 0x4DFF, CellClass::Two);
  for (char32_t c = 0; c < CodeSpace; ++c) {
    if (category[c] == "Mn" || category[c] == "Me") classes[c] = uint8_t(CellClass::None);
    if (category[c] == "Cf") classes[c] = uint8_t(CellClass::Format);
  }
  set(0x1160, 0x11FF, CellClass::None);
  set(0xD7B0, 0xD7FF, CellClass::None);
  for (char32_t c = 1; c < CodeSpace; ++c) {
    if (category[c] != "Cn" || (c >= 0xD800 && c <= 0xDFFF)) continue;
    const auto before = CellClass(classes[c - 1]);
    classes[c] = uint8_t(before == CellClass::Two ? before : CellClass::One);
  }
  return classes;
}

std::vector<uint8_t> Runs(const std::vector<uint8_t>& classes) {
  std::vector<uint8_t> bytes;
  for (char32_t start = 0; start < CodeSpace;) {
    char32_t end = start + 1;
    while (end < CodeSpace && classes[end] == classes[start]) ++end;
    uint32_t rest = end - start - 1;
    uint8_t first = uint8_t(classes[start] << 6 | (rest & 0x1F));
    rest >>= 5;
    if (rest != 0) first |= 0x20;
    bytes.push_back(first);
    while (rest != 0) {
      uint8_t next = rest & 0x7F;
      rest >>= 7;
      if (rest != 0) next |= 0x80;
      bytes.push_back(next);
    }
    start = end;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: norv-cellwidths DerivedGeneralCategory.txt EastAsianWidth.txt OUT.cc\n";
    return 2;
  }
  std::vector<Line> categories, widths;
  if (!ReadLines(argv[1], categories) || !ReadLines(argv[2], widths) || categories.empty() ||
      widths.empty()) {
    std::cerr << "norv-cellwidths: cannot read the Unicode data (" << argv[1] << ", " << argv[2]
              << "); the unicode-data package has it\n";
    return 1;
  }
  const std::vector<uint8_t> runs = Runs(Classes(categories, widths));
  std::ofstream out(argv[3], std::ios::binary);
  out << "// Made by norv-cellwidths from the Unicode data; see tools/cellwidths/main.cc.\n"
         "#include \"console/cell_width.h\"\n\nnamespace norv {\n\n"
         "extern const uint8_t CellClassRuns[] = {";
  for (size_t i = 0; i < runs.size(); ++i)
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << int(runs[i]) << ',';
  out << "\n};\nextern const size_t CellClassRunsSize = sizeof CellClassRuns;\n\n}  // namespace "
         "norv\n";
  out.close();
  if (!out) {
    std::cerr << "norv-cellwidths: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
