/*
 * Checks CodeText on both sides of 10000, where it turns from the digit pairs to
 * CodeTextOfFiveDigits, and at 0 and 65535, the ends of uint16_t.
 */
#include "placestore/code_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace norv
