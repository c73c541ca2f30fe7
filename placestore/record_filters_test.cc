// The filters on a record's stored form: each turns a record away only when it cannot hold
// the query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/piece_table.h"

namespace norv {
namespace {

TEST(NameFilter, TurnsAwayANameOnlyWhenItsPiecesLackACharacterOfTheQuery) {
  FragmentTable fragments{};
  fragments[200 - FirstFragmentCode] = "MOUNT ";
  fragments[201 - FirstFragmentCode] = "";
  struct Case {
    const char* query;
    std::vector<uint8_t> packed;
    bool mayHold;
  };
  const Case cases[] = {
      {"MALENY", {'M', 'A', 'L', 'E', 'N', 'Y'}, true},
      {"MALENY", {'Y', 'N', 'E', 'L', 'A', 'M'}, true},  // in another order: still passes
      {"MALENY", {'M', 'A', 'L', 'E', 'N'}, false},
      {"NOUN", {200}, true},                 // all four inside one fragment
      {"MOUNTAIN", {200, 'A', 'I'}, true},   // a fragment and single characters
      {"MOUNTAIN", {200, 201, 'I'}, false},  // an empty entry holds nothing
      {"A", {200, 201}, false},
      {"X", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'X'}, true},
      {"XA", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'}, false},
      {"\xff~", {255, '~'}, true},
      {"Z", {}, false},
  };
  for (const Case& c : cases) {
    // Readable bytes after the name, as the place store hands names over; what follows the
    // name (here a 'Z' and an 'X') must not count.
    uint8_t buffer[32] = {};
    std::fill(std::begin(buffer), std::end(buffer), uint8_t('Z'));
    std::copy(c.packed.begin(), c.packed.end(), buffer);
    buffer[c.packed.size()] = 0;
    buffer[c.packed.size() + 1] = 'X';
    EXPECT_EQ(NameFilter(c.query, &fragments).MayHold(buffer, c.packed.size()), c.mayHold)
        << c.query << " in " << c.packed.size() << " bytes";
  }
}

TEST(CodeFilter, HoldsExactlyThePostcodesWhoseCodeTextHoldsTheQuery) {
  std::vector<std::string> queries = {"0000", "9999", "00000", "12345", "+4", "-5", "$10", "4 5"};
  const std::string digits = "0123456789+-$A ";
  for (char a : digits) {
    queries.push_back(std::string(1, a));
    for (char b : digits) queries.push_back(std::string{a, b});
  }
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    std::string query(1 + random() % 5, ' ');
    for (char& c : query)
      c = random() % 20 == 0 ? digits[random() % digits.size()] : '0' + random() % 10;
    queries.push_back(query);
  }
  for (const std::string& query : queries) {
    const CodeFilter filter(query);
    for (uint32_t postcode = 0; postcode < 10000; ++postcode) {
      bool holds = CodeText(uint16_t(postcode)).view().find(query) != std::string_view::npos;
      ASSERT_EQ(filter.MayHold(uint16_t(postcode)), holds) << query << " " << postcode;
    }
    EXPECT_TRUE(filter.MayHold(10000)) << "five digits are left to the plain search";
    EXPECT_TRUE(filter.MayHold(65535));
  }
}

}  // namespace
}  // namespace norv
