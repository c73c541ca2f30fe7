#include "answers/near_word_index.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "answers/near_words.h"
#include "answers/query_reading.h"
#include "placestore/place_reader.h"
#include "placestore/record_masks.h"
#include "placestore/silent_listener.h"

namespace norv {
namespace {

// Each record of the compiled list in stored order with its name folded as the nearest names
// read it: record i has mask i.
std::vector<FoldedText> FoldedNames() {
  std::vector<FoldedText> names;
  SilentListener listener;
  PlaceCursor cursor(listener, CompiledPlaceData());
  PlaceRecord record;
  ForEachPlace(cursor, record, [&](const PlaceRecord& place) {
    names.emplace_back();
    FoldNameKey(place.name.view(), names.back());
    return true;
  });
  return names;
}

// The words of a folded name, as NearWords::Of reads them.
std::vector<std::string_view> WordsOf(const FoldedText& name) {
  std::vector<std::string_view> words;
  for (size_t i = 0; i < name.length; ++i) {
    if (i == 0 || name.wordStart[i]) words.emplace_back(name.key + i, 0);
    words.back() = std::string_view(words.back().data(), words.back().size() + 1);
  }
  return words;
}

uint32_t RestLetters(std::string_view word) {
  return LettersOf(word.substr(1));
}

// Misspellt names as people type them, of one word and of several, and the last few near
// no name at all.
const char* const Queries[] = {"BRISBAIN",       "PARRAMATA",    "WOOLONGONG",     "WOLLONGOG",
                               "MELBORNE",       "TOOWOMBA",     "CANBERA",        "TOWNSVILE",
                               "KATOMBA",        "COFFS HARBOR", "BYRON BEY",      "NOOSA HEDS",
                               "WAGGA WAGAA",    "TWEED HADS",   "ALICE SPRINS",   "MOUNT ISAA",
                               "SAINT KILDAA",   "COSGROVS",     "BALARAT",        "PORT MACQUAIRE",
                               "KANGAROO ISLAN", "GLENWAVERLEY", "BLUE MOUNTAINS", "QXZJKWQX"};
const size_t NearSomething = 20;  // the queries before these last ones

// The index marks exactly the records of which a name's word begins with the letter asked and
// passes the test given, over the compiled list: here the nearest names' own quick test.
TEST(NearWordIndex, MarksTheRecordsOfWhichAWordPassesTheTest) {
  NearWordIndex::KeepThroughTheRun(1);
  NearWordIndex* index = NearWordIndex::For(CompiledPlaceData());
  ASSERT_NE(index, nullptr);
  const std::vector<FoldedText> names = FoldedNames();
  ASSERT_EQ(names.size(), CompiledPlaceData().masks->recordCount);
  for (const char* query : Queries) {
    SCOPED_TRACE(query);
    const QueryReading reading(query, QueryKind::Name);
    const NearWords& near = *reading.near;
    ASSERT_TRUE(near.Applies());
    auto test = [&](std::string_view word, uint32_t rest) {
      return near.MayBeFirstWord(word, rest);
    };
    const uint16_t* marked =
        index->RecordsWithWord(near.First(), near.FirstRestLetters(), near.FirstWordEdits(), test);
    size_t count = 0;
    for (size_t r = 0; r < names.size(); ++r) {
      bool passes = false;
      for (std::string_view word : WordsOf(names[r]))
        passes = passes || (word[0] == near.First() && test(word, RestLetters(word)));
      const bool isMarked = (marked[r / GroupSize] >> (r % GroupSize) & 1) != 0;
      ASSERT_EQ(isMarked, passes) << names[r].view();
      count += isMarked;
    }
    // And it is a filter: the marked are few.
    EXPECT_LT(count, names.size() / 50);
  }
}

// Every name that a query is near has a word, the one the query's first word is near, that
// the quick test passes: over the compiled list, so that the index loses no near name.
TEST(NearWordIndex, LosesNoNearName) {
  const std::vector<FoldedText> names = FoldedNames();
  for (size_t q = 0; q < std::size(Queries); ++q) {
    const char* const query = Queries[q];
    SCOPED_TRACE(query);
    const QueryReading reading(query, QueryKind::Name);
    const NearWords& near = *reading.near;
    size_t nearNames = 0;
    for (const FoldedText& name : names) {
      const NearWords::Near found = near.Of(name);
      if (found.distance > near.MostEdits()) continue;
      ++nearNames;
      bool passes = false;
      for (std::string_view word : WordsOf(name))
        passes = passes || (word.data() == name.key + found.span.begin &&
                            near.MayBeFirstWord(word, RestLetters(word)));
      EXPECT_TRUE(passes) << name.view();
    }
    EXPECT_EQ(nearNames > 0, q < NearSomething);
  }
}

}  // namespace
}  // namespace norv
