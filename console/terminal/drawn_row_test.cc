/*
 * Draws on a row, then reads it back as one string through Shown, so that glyphs, attributes and
 * length are compared together.
 */
#include "console/terminal/drawn_row.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

// The row as text, with each cell's attribute after it in hex: "a7b7".
std::string Shown(const DrawnRow& row) {
  std::string text;
  for (int column = 1; column <= row.Length(); ++column) {
    text += std::string(row.Glyph(column));
    // Only the low four bits are shown, so these tests keep to attributes below 0x10.
    text += "0123456789ABCDEF"[row.Attribute(column) & 0x0F];
  }
  return text;
}

TEST(DrawnRow, KeepsWhatWasDrawnCellByCell) {
  DrawnRow row;
  row.Put(1, "a", 0x07);
  row.Put(2, "\xc3\x84", 0x0F);
  row.Put(3, "b", 0x07);
  // The expected text is split because \x84 would otherwise take the F after it as a further hex
  // digit.
  EXPECT_EQ(Shown(row),
            "a7\xc3\x84"
            "Fb7");
  row.Put(2, "c", 0x07);
  EXPECT_EQ(Shown(row), "a7c7b7") << "drawn over";
}

TEST(DrawnRow, CellsSkippedOverAreBlanks) {
  DrawnRow row;
  row.Put(1, "a", 0x07);
  row.Put(4, "d", 0x0F);
  // Columns 2 and 3 become spaces with d's attribute.
  EXPECT_EQ(Shown(row), "a7 F FdF");
}

TEST(DrawnRow, ClearingAndForgetting) {
  DrawnRow row;
  for (uint8_t column = 1; column <= 5; ++column) row.Put(column, "x", 0x07);
  row.ClearFrom(3);
  EXPECT_EQ(Shown(row), "x7x7");
  row.ClearFrom(9);
  EXPECT_EQ(row.Length(), 2) << "clearing beyond the kept cells changes nothing";
  row.Forget();
  EXPECT_EQ(row.Length(), 0);
  row.Put(DrawnRow::MaxColumns, "z", 0x07);
  EXPECT_EQ(row.Length(), DrawnRow::MaxColumns);
  // Without Put's check, this would write before the first cell.
  row.Put(0, "q", 0x07);
  EXPECT_EQ(row.Glyph(DrawnRow::MaxColumns), "z") << "column 0 is no cell";
}

}  // namespace
}  // namespace norv
