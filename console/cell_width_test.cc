// The width table against glibc's wcwidth, which the terminals that count cells use or follow.
#include "console/cell_width.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "console/cell_text.h"

namespace norv {
namespace {

TEST(CellWidth, IsGlibcsWcwidthWhereverGlibcKnowsTheCharacter) {
  // A statically linked program can load no locale where the C library that ran it has none
  // of its own (s390x under qemu-user): there the known cases below still check the table.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale here";
  int compared = 0, formats = 0;
  for (char32_t c = 0xA0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const int width = wcwidth(static_cast<wchar_t>(c));
    if (width < 0) continue;  // unassigned in glibc's Unicode, or not printable there
    const CellClass cellClass = CellClassOf(c);
    if (cellClass == CellClass::Format) {
      // Drawn as "?"; glibc gives them no cell but for the soft hyphen and the few marks that
      // come before a number.
      ++formats;
      ASSERT_LE(width, 1) << std::hex << uint32_t(c);
      continue;
    }
    ASSERT_EQ(int(cellClass), width) << "U+" << std::hex << uint32_t(c);
    ++compared;
  }
  std::setlocale(LC_CTYPE, "C");
  // All of glibc's printable characters but the format controls (about 280,000 in Unicode 14).
  EXPECT_GT(compared, 250000);
  EXPECT_GT(formats, 100);
}

// The characters that the console once drew as one cell each, whatever they took.
TEST(CellWidth, AtTheKnownCases) {
  struct Case {
    char32_t character;
    CellClass cellClass;
  };
  const Case cases[] = {
      {U'A', CellClass::One},      {0x00E9, CellClass::One},     {0x0301, CellClass::None},
      {0x0941, CellClass::None},   {0x0E31, CellClass::None},    {0x1160, CellClass::None},
      {0x2B50, CellClass::Two},    {0x4E00, CellClass::Two},     {0x1F600, CellClass::Two},
      {0x061C, CellClass::Format}, {0x200E, CellClass::Format},  {0x202A, CellClass::Format},
      {0x202E, CellClass::Format}, {0x2066, CellClass::Format},  {0x2069, CellClass::Format},
      {0xFEFF, CellClass::Format}, {0xE0001, CellClass::Format}, {0x10FFFF, CellClass::One},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellClassOf(c.character), c.cellClass) << std::hex << uint32_t(c.character);
}

}  // namespace
}  // namespace norv
