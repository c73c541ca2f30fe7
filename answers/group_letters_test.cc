#include "answers/group_letters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/fallback_filters.h"
#include "answers/query_reading.h"
#include "placestore/piece_table.h"
#include "placestore/place_reader.h"
#include "placestore/silent_listener.h"

namespace norv {
namespace {

// Every record of `places` in stored order, as the reader gives it: record i has mask i.
std::vector<PlaceRecord> RecordsOf(const PlaceData& places) {
  std::vector<PlaceRecord> records;
  SilentListener listener;
  PlaceCursor cursor(listener, places);
  PlaceRecord record;
  ForEachPlace(cursor, record, [&](const PlaceRecord& place) {
    records.push_back(place);
    return true;
  });
  return records;
}

// The first letters of a name's words as QueryReading::BeginsAWord reads them, one character
// at a time.
uint32_t FirstLettersOfWords(std::string_view name) {
  uint32_t letters = 0;
  bool start = true;
  for (char c : name) {
    if (start && (c == '\'' || c == '.')) continue;
    if (start) letters |= LetterBit(c);
    start = c == ' ' || c == '-';
  }
  return letters;
}

// The records whose packed names the store reads: 1 to ClearNameMostBytes bytes.
bool Filtered(uint32_t mask) {
  return PackedSizeOf(mask) > 0 && PackedSizeOf(mask) <= ClearNameMostBytes;
}

// Over the compiled list, kept for the run, and the same list as another (worked out for the
// group asked about alone): what each record is found to hold, asked for a few records at a
// time as a pass asks, is what its name holds.
TEST(GroupLetterStore, HoldsEachNamesFoldedLettersAndTheFirstLettersOfItsWords) {
  GroupLetterStore::KeepThroughTheRun();
  const PlaceData& compiled = CompiledPlaceData();
  const RecordMasks masks = *compiled.masks;
  const PlaceData other = [&] {
    PlaceData copy = compiled;
    copy.masks = &masks;
    return copy;
  }();
  for (const PlaceData* places : {&compiled, &other}) {
    const std::vector<PlaceRecord> records = RecordsOf(*places);
    const RecordMasks& m = *places->masks;
    GroupLetterStore store(*places);
    for (uint32_t g = 0; g < m.GroupCount(); ++g) {
      // The odd records first, then all: what was worked out before stays right.
      for (unsigned asked : {0x5555u, 0xffffu}) {
        const GroupLetters& folded = store.Folded(g, asked);
        const GroupLetters& starts = store.Starts(g, asked);
        for (uint32_t j = 0; j < GroupSize && g * GroupSize + j < m.recordCount; ++j) {
          if ((asked >> j & 1) == 0) continue;
          const uint32_t i = g * GroupSize + j;
          const uint32_t held = m.masks[i] & LetterBits;
          ASSERT_EQ(folded.folded[j], held | LettersBroughtIn(held)) << i;
          // An empty packed name is the name before: known where that is in the group.
          uint32_t named = j;
          while (named > 0 && PackedSizeOf(m.masks[g * GroupSize + named]) == 0) --named;
          const bool known = Filtered(m.masks[g * GroupSize + named]);
          ASSERT_EQ(starts.starts[j],
                    known ? FirstLettersOfWords(records[i].name.view()) : LetterBits)
              << records[i].name.view();
        }
      }
    }
  }
}

// Names with the marks at a word's start that no stored name has, in a hand-made list of one
// group whose packed names are their characters: the first letters of the words are
// BeginsAWord's.
TEST(GroupLetterStore, MovesAWordsStartPastItsMarks) {
  const std::string_view names[] = {"'.A - B", "ST. ALBANS-EAST", "O'CONNOR", "-X Y", "A--'B",
                                    ". .Q",    "K'GARI",          "Z"};
  std::vector<uint8_t> stream;
  uint32_t masks[GroupSize] = {};
  for (size_t j = 0; j < std::size(names); ++j) {
    stream.insert(stream.end(), {0x00, 0x20, 1});
    stream.insert(stream.end(), names[j].begin(), names[j].end());
    stream.push_back(0);
    masks[j] = LettersOf(names[j]) | uint32_t(names[j].size()) << PackedSizeShift;
  }
  stream.resize(stream.size() + StreamReadAhead);
  const uint32_t groupStarts[1] = {0};
  const RecordMasks recordMasks{masks, groupStarts, stream.data(), uint32_t(std::size(names))};
  PieceTable pieces;
  FillPieceTable(FragmentTable{}, pieces);
  PlaceData places{};
  places.pieces = &pieces;
  places.masks = &recordMasks;
  GroupLetterStore store(places);
  const GroupLetters& letters = store.Starts(0, (1u << std::size(names)) - 1);
  for (size_t j = 0; j < std::size(names); ++j)
    EXPECT_EQ(letters.starts[j], FirstLettersOfWords(names[j])) << names[j];
}

// The group filter says of each name what the filter of one name says, and with the words'
// first letters wanted it rules out no name of which BeginsAWord says yes: over the compiled
// list, for queries whose filters want each of the tests.
TEST(FallbackFilters, AGroupAtATimeRuleOutOnlyWhatTheyRuleOutOneByOne) {
  const char* const queries[] = {
      "MT ISA QLD",  "PARRAMATA",   "GLENWAVERLEY", "OCONNOR",       "BRISBAIN",
      "SAINT KILDA", "NTH SYDNEY",  "WOLLONGOG",    "ST. KILDA VIC", "SMITH ST FITZROY VIC",
      "KATOMBA",     "DOUGLAS DALY"};
  const PlaceData& places = CompiledPlaceData();
  const std::vector<PlaceRecord> records = RecordsOf(places);
  const RecordMasks& m = *places.masks;
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    const QueryReading reading(query, QueryKind::Name);
    const PlaceWords& words = reading.words;
    ASSERT_GT(words.runCount, 0u);
    FallbackFilters filters(words, reading.folded[words.runCount - 1], &*reading.nearest[0],
                            places.fragments);
    filters.WantWordsBeginningWith(reading.FirstLetters());
    ASSERT_TRUE(filters.WantsWordStarts());
    GroupLetterStore store(places);
    size_t ruledOut = 0;
    for (uint32_t g = 0; g < m.GroupCount(); ++g) {
      const uint32_t* const masks = m.masks + g * GroupSize;
      const GroupLetters& letters = store.Starts(g, 0xffff);
      store.Folded(g, 0xffff);
      const unsigned byLetters = filters.MayMatchGroup(masks, letters.folded);
      const unsigned passed = filters.WithWordStarts(byLetters & 0xffff, letters.starts);
      for (uint32_t j = 0; j < GroupSize && g * GroupSize + j < m.recordCount; ++j) {
        const PlaceRecord& record = records[g * GroupSize + j];
        const bool one = filters.MayMatchLetters(masks[j] & LetterBits);
        ASSERT_EQ((byLetters >> j & 1) != 0, one) << record.name.view();
        if (PackedSizeOf(masks[j]) > ClearNameMostBytes) continue;  // the pass visits it
        if (one && reading.BeginsAWord(record.name)) {
          ASSERT_NE(passed >> j & 1, 0u) << record.name.view();
        }
        ruledOut += (passed >> j & 1) == 0;
      }
    }
    EXPECT_GT(ruledOut, m.recordCount / 2);
  }
}

}  // namespace
}  // namespace norv
