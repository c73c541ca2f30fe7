#include "console/terminal/attribute_sgr.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

struct AttributeCase {
  uint8_t attribute;
  std::string sgr;
};

void PrintTo(const AttributeCase& c, std::ostream* out) {
  *out << "attribute " << static_cast<int>(c.attribute);
}

class AttributeSgrTable : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeSgrTable, DrawsTheNearestAnsiAttribute) {
  EXPECT_EQ(AttributeSgr(GetParam().attribute).View(), GetParam().sgr);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeSgrTable,
    ::testing::Values(
        // The terminal's own colours, plain and bold.
        AttributeCase{0x07, "\x1b[0m"}, AttributeCase{0x0F, "\x1b[0;1m"},
        // Each PC colour as foreground, then as background; blue and red swap places.
        AttributeCase{0x00, "\x1b[0;30m"}, AttributeCase{0x01, "\x1b[0;34m"},
        AttributeCase{0x02, "\x1b[0;32m"}, AttributeCase{0x03, "\x1b[0;36m"},
        AttributeCase{0x04, "\x1b[0;31m"}, AttributeCase{0x05, "\x1b[0;35m"},
        AttributeCase{0x06, "\x1b[0;33m"}, AttributeCase{0x17, "\x1b[0;44m"},
        AttributeCase{0x47, "\x1b[0;41m"}, AttributeCase{0x70, "\x1b[0;30;47m"},
        // Everything at once: the longest sequence.
        AttributeCase{0xCE, "\x1b[0;1;5;33;41m"}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) {
      return "Attribute" + std::to_string(int{info.param.attribute});
    });

}  // namespace
}  // namespace norv
