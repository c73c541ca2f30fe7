/*
 * Checks the filling of names around the 32-character width and the folding of text to capitals.
 */
#include "driver/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

TEST(DottedName, FillsTo32AndLeavesLongerNamesAlone) {
  EXPECT_EQ(DottedName("FARNESK").view(), "FARNESK" + std::string(25, '.'));
  EXPECT_EQ(DottedName("").view(), std::string(32, '.'));
  std::string exact(32, 'N');
  EXPECT_EQ(DottedName(exact).view(), exact);
  std::string longest(40, 'L');
  EXPECT_EQ(DottedName(longest).view(), longest);
}

TEST(UpperText, FoldsOnlyAToZ) {
  EXPECT_EQ(UpperText("maleny-4552 st. kilda's").view(), "MALENY-4552 ST. KILDA'S");
  EXPECT_EQ(UpperText("`az{").view(), "`AZ{");  // the neighbours of a and z stay
  // Where char is signed these bytes are negative, so they fail the comparison with 'a' and stay.
  EXPECT_EQ(UpperText("\xe9\xff").view(), "\xe9\xff");
}

}  // namespace
}  // namespace norv
