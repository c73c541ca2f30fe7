// A CSV field as RFC 4180 has it: quoted where it holds a comma, a quote or a line break, its
// quotes doubled; as it is otherwise. (The rows themselves are checked through the real
// program, against its answers to single queries: tests/csv_lists_test.cc.)
#include "report/csv_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace norv {
namespace {

TEST(CsvField, IsQuotedExactlyWhereItHoldsACommaAQuoteOrALineBreak) {
  struct Case {
    std::string text, field;
  };
  const Case cases[] = {
      {"MALENY", "MALENY"},
      {"", ""},
      {"O'CONNOR", "O'CONNOR"},
      {"12 SMITH ST, FITZROY", "\"12 SMITH ST, FITZROY\""},
      {"\"A\"", "\"\"\"A\"\"\""},
      {"A\"B", "\"A\"\"B\""},
      {"A\nB", "\"A\nB\""},
      {"A\rB", "\"A\rB\""},
      {",", "\",\""},
      {" LEADING AND TRAILING ", " LEADING AND TRAILING "},
      {"CAF\xC3\xA9", "CAF\xC3\xA9"},
  };
  for (const Case& c : cases) {
    char out[64];
    const size_t length = PutCsvField(out, c.text);
    EXPECT_EQ(std::string(out, length), c.field) << c.text;
    EXPECT_LE(length, 2 * c.text.size() + 2);
  }
  // The longest: a query of quotes only.
  const std::string quotes(MaxTextLength, '"');
  char out[2 * MaxTextLength + 2];
  EXPECT_EQ(PutCsvField(out, quotes), sizeof out);
}

}  // namespace
}  // namespace norv
