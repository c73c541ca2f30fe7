#include "answers/spelling_folds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "placestore/place_reader.h"
#include "placestore/receiver_data.h"
#include "placestore/silent_listener.h"

namespace norv {
namespace {

struct FoldCase {
  std::string text;
  std::string key;
  std::string shown;
};

TEST(SpellingFolds, MakeTheUsualVariantsOfANameEqual) {
  const FoldCase cases[] = {
      {"MALENY", "MALENY", "MALENY"},
      // Whole words with another spelling, with or without a full stop.
      {"MT ISA", "MOUNTISA", "MOUNT ISA"},
      {"MT. ISA", "MOUNTISA", "MOUNT ISA"},
      {"MOUNT ISA", "MOUNTISA", "MOUNT ISA"},
      {"SAINT KILDA", "STKILDA", "ST KILDA"},
      {"ST. KILDA", "STKILDA", "ST KILDA"},
      // PT is PORT and POINT alike: the three are one word to the folds.
      {"PT LINCOLN", "PTLINCOLN", "PT LINCOLN"},
      {"PORT LINCOLN", "PTLINCOLN", "PT LINCOLN"},
      {"POINT COOK", "PTCOOK", "PT COOK"},
      // The abbreviations of addresses.
      {"ALLAMBIE HTS", "ALLAMBIEHEIGHTS", "ALLAMBIE HEIGHTS"},
      {"WYONG CK", "WYONGCREEK", "WYONG CREEK"},
      {"TAMBORINE MTN", "TAMBORINEMOUNTAIN", "TAMBORINE MOUNTAIN"},
      // A hyphen ends a word for the folds too.
      {"PORT-MACQUARIE", "PTMACQUARIE", "PT-MACQUARIE"},
      {"NTH SYDNEY", "NORTHSYDNEY", "NORTH SYDNEY"},
      {"STH YARRA", "SOUTHYARRA", "SOUTH YARRA"},
      // Only whole words: MT inside a word stays.
      {"MTISA", "MTISA", "MTISA"},
      {"EMT", "EMT", "EMT"},
      // The marks and blanks are left out of the key.
      {"O'CONNOR", "OCONNOR", "O'CONNOR"},
      {"GLEN WAVERLEY", "GLENWAVERLEY", "GLEN WAVERLEY"},
      {"DOUGLAS-DALY", "DOUGLASDALY", "DOUGLAS-DALY"},
      // What is pasted from a web page.
      {"O\xE2\x80\x99"
       "CONNOR",
       "OCONNOR", "O'CONNOR"},
      {"O\xE2\x80\x98"
       "CONNOR",
       "OCONNOR", "O'CONNOR"},
      {"DOUGLAS\xE2\x80\x93"
       "DALY",
       "DOUGLASDALY", "DOUGLAS-DALY"},
      {"DOUGLAS\xE2\x80\x94"
       "DALY",
       "DOUGLASDALY", "DOUGLAS-DALY"},
      {"M\xC3\xA9RIMBULA", "MERIMBULA", "MERIMBULA"},  // é, as typed (not upper-cased)
      {"M\xC3\x89RIMBULA", "MERIMBULA", "MERIMBULA"},  // É
      {"\xC3\x85"
       "LAND",
       "ALAND", "ALAND"},  // Å
      {"\xC5\x81"
       "ODZ",
       "LODZ", "LODZ"},                                           // Ł
      {"GLEN\xC2\xA0WAVERLEY", "GLENWAVERLEY", "GLEN WAVERLEY"},  // a no-break space
      // Bytes that no fold names stay, so that they match nothing.
      {"\xC3\x97", "\xC3\x97", "\xC3\x97"},  // ×
      {"\xFF", "\xFF", "\xFF"},
      {"\xC3", "\xC3", "\xC3"},  // a sequence cut short
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.text);
    FoldedText folded;
    FoldSpelling(c.text, folded);
    EXPECT_EQ(folded.view(), c.key);
    EXPECT_EQ(folded.shownView(), c.shown);
    EXPECT_FALSE(folded.overflow);
  }
}

// Each character of the key knows the characters of the text it comes from, so that a match
// in the key can be shown in the name as written.
TEST(SpellingFolds, MapEveryKeyCharacterBackToTheText) {
  FoldedText folded;
  FoldSpelling("MT O'CONNOR", folded);
  ASSERT_EQ(folded.view(), "MOUNTOCONNOR");
  for (size_t i = 0; i < 5; ++i) {  // MOUNT: the whole word MT
    EXPECT_EQ(folded.from[i], 0u);
    EXPECT_EQ(folded.to[i], 2u);
  }
  EXPECT_EQ(folded.from[5], 3u);  // O
  EXPECT_EQ(folded.from[6], 5u);  // C, after the apostrophe
  EXPECT_EQ(folded.to[11], 11u);  // the last R

  FoldSpelling("M\xC3\xA9RIMBULA", folded);
  EXPECT_EQ(folded.from[1], 1u);  // E: both bytes of é
  EXPECT_EQ(folded.to[1], 3u);
  EXPECT_EQ(folded.from[2], 3u);
}

TEST(SpellingFolds, MarkWhereTheWordsOfTheTextBegin) {
  const std::pair<std::string, std::string> cases[] = {
      {"AMERICAN BEACH", "^       ^    "},
      {"MT O'CONNOR", "^    ^      "},  // the apostrophe begins no word
      {"DOUGLAS-DALY", "^      ^   "},  // the hyphen does
      {"ST. KILDA", "^ ^    "},
  };
  for (const auto& [text, starts] : cases) {
    FoldedText folded;
    FoldSpelling(text, folded);
    std::string marks;
    for (size_t i = 0; i < folded.length; ++i) marks += folded.wordStart[i] ? '^' : ' ';
    EXPECT_EQ(marks, starts) << text;
  }
}

TEST(SpellingFolds, SayWhenATextIsLongerThanAnyFoldedName) {
  FoldedText folded;
  FoldSpelling(std::string(FoldedCapacity, 'A'), folded);
  EXPECT_FALSE(folded.overflow);
  FoldSpelling(std::string(FoldedCapacity + 1, 'A'), folded);
  EXPECT_TRUE(folded.overflow);
  EXPECT_EQ(folded.length, FoldedCapacity);
}

// The two quick folds for names give FoldSpelling's key, word starts and letters (and, for
// FoldName, its origins), for every name of the place data and the receivers, and for names
// made up of the characters that matter most to them.
void ExpectSameFolds(const std::string& name) {
  FoldedText slow, quick, key;
  FoldSpelling(name, slow);
  FoldName(name, quick);
  FoldNameKey(name, key);
  ASSERT_EQ(quick.view(), slow.view()) << name;
  ASSERT_EQ(key.view(), slow.view()) << name;
  ASSERT_EQ(quick.letters, slow.letters) << name;
  ASSERT_EQ(key.letters, slow.letters) << name;
  for (size_t i = 0; i < slow.length; ++i) {
    ASSERT_EQ(quick.from[i], slow.from[i]) << name << " at " << i;
    ASSERT_EQ(quick.to[i], slow.to[i]) << name << " at " << i;
    ASSERT_EQ(quick.wordStart[i], slow.wordStart[i]) << name << " at " << i;
    ASSERT_EQ(key.wordStart[i], slow.wordStart[i]) << name << " at " << i;
  }
}

TEST(SpellingFolds, TheQuickFoldsForNamesAgreeWithTheWholeFold) {
  for (const PlaceData* data : {&CompiledPlaceData(), &CompiledReceiverData()}) {
    SilentListener listener;
    PlaceCursor cursor(listener, *data);
    PlaceRecord record;
    while (ReadPlace(cursor, record)) ExpectSameFolds(std::string(record.name.view()));
  }
  std::mt19937 random(3);
  const std::string pieces[] = {"MT", "MT.", "ST", "ST.", "SAINT", "PT", "NTH",   "STH", "M", "S",
                                "'",  "-",   ".",  " ",   "A",     "B",  "NORTH", "O'",  "X-"};
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    while (name.size() < 30 && random() % 8 != 0) name += pieces[random() % std::size(pieces)];
    ExpectSameFolds(name.substr(0, 40));
  }
}

}  // namespace
}  // namespace norv
