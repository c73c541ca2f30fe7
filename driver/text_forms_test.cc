#include "driver/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

TEST(CodeText, PadsWithZerosToFourDigitsAndKeepsLongerValues) {
  struct Case {
    uint16_t postcode;
    const char* text;
  };
  const Case cases[] = {{0, "0000"},    {200, "0200"},    {800, "0800"},   {4552, "4552"},
                        {9999, "9999"}, {10000, "10000"}, {65535, "65535"}};
  for (const Case& c : cases) EXPECT_EQ(CodeText(c.postcode).view(), c.text);
}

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
  EXPECT_EQ(UpperText("\xe9\xff").view(), "\xe9\xff");
}

}  // namespace
}  // namespace norv
