/*
 * Checks the dot fill below, at and above NameWidth, and the capitals at both edges of a to z.
 */
#include "text/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

TEST(DotsAfter, FillTo32AndLeaveLongerNamesAlone) {
  // FARNESK has 7 characters, so 32 - 7 = 25 dots follow it.
  EXPECT_EQ(DotsAfter("FARNESK"), std::string(25, '.'));
  EXPECT_EQ(DotsAfter(""), std::string(32, '.'));
  EXPECT_EQ(DotsAfter(std::string(31, 'N')), ".");
  EXPECT_EQ(DotsAfter(std::string(32, 'N')), "");
  EXPECT_EQ(DotsAfter(std::string(40, 'L')), "");
}

TEST(UpperText, FoldsOnlyAToZ) {
  EXPECT_EQ(UpperText("maleny-4552 st. kilda's").view(), "MALENY-4552 ST. KILDA'S");
  EXPECT_EQ(UpperText("`az{").view(), "`AZ{");  // the neighbours of a and z stay
  EXPECT_EQ(UpperText("\xe9\xff").view(), "\xe9\xff");
}

}  // namespace
}  // namespace norv
