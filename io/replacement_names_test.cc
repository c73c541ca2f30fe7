// The new file's name says whose it is, and only a name of exactly that form is taken for one.
#include "io/replacement_names.h"

#include <gtest/gtest.h>

#include <string>

namespace norv::replacement_names {
namespace {

TEST(ReplacementNames, APatternReadsBackAsItsProcessOnceMkostempHasFilledIt) {
  for (unsigned long id : {1ul, 4552ul, 2147483647ul}) {
    char pattern[PatternSize(8)];
    MakePattern("data.txt", 8, id, pattern);
    std::string name = pattern;
    EXPECT_EQ(name, "data.txt.norv-" + std::to_string(id) + "-XXXXXX");
    name.replace(name.size() - 6, 6, "a0Z9bY");
    EXPECT_EQ(OwnerOf(name, "data.txt"), id) << name;
  }
}

TEST(ReplacementNames, NoOtherNameIsTakenForANewFile) {
  const char* const others[] = {
      "data.txt",
      "data.txt.XXXXXX",           // the pattern of another program
      "data.txt.norv--a0Z9bY",     // no id
      "data.txt.norv-0-a0Z9bY",    // no process 0
      "data.txt.norv-012-a0Z9bY",  // a leading zero
      "data.txt.norv-2147483648-a0Z9bY",
      "data.txt.norv-12345678901-a0Z9bY",
      "data.txt.norv-12x-a0Z9bY",
      "data.txt.norv-12-a0Z9b",    // five characters
      "data.txt.norv-12-a0Z9bY~",  // a copy's
      "data.txt.norv-12-a0Z.bY",
      "data.txt.norv-12+a0Z9bY",
      "other.txt.norv-12-a0Z9bY",  // another file's
      "xdata.txt.norv-12-a0Z9bY",
      "data.txt.norv-12-a0Z9bY.norv-13-a0Z9bY",
  };
  for (const char* name : others) EXPECT_EQ(OwnerOf(name, "data.txt"), 0u) << name;
}

}  // namespace
}  // namespace norv::replacement_names
