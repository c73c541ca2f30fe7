/*
 * Works out two letter sets for stored names, a group at a time and for just the records asked:
 * the name's letters widened by what the word folds may bring in, and the letters that begin its
 * words, read from the packed bytes without unpacking. Fold and Start write both into the caller's
 * GroupLetters, whose known bits save repeated work. Both need a list with record masks.
 */
#include "answers/group_letters.h"

#include <memory>

#include "answers/word_folds.h"
#include "placestore/place_reader.h"

namespace norv {

namespace {

// Words as QueryReading::BeginsAWord reads them: a word starts at the name's start and after
// each blank or hyphen, and moves past an apostrophe or a full stop there.
void FillStartTable(const PieceTable& pieces, GroupLetterStore::StartTable& table) {
  for (int b = 0; b < 256; ++b) {
    // Row 0 is for a byte met between words, row 1 for one met inside a word: a piece "T K" gives
    // T and K in row 0, K alone in row 1. Bit 31 names the row for the next byte.
    for (uint32_t begun = 0; begun < 2; ++begun) {
      bool inWord = begun != 0;
      uint32_t letters = 0;
      for (uint8_t i = 0; i < pieces[b].length; ++i) {
        const char c = pieces[b].chars[i];
        if (!inWord && (c == '\'' || c == '.')) continue;
        if (!inWord) letters |= LetterBit(c);
        inWord = c != ' ' && c != '-';
      }
      table[begun][b] = letters | uint32_t(inWord) << 31;
    }
  }
}

}  // namespace

GroupLetterStore::GroupLetterStore(const PlaceData& places) : places_(places) {
  const PlaceData& compiled = CompiledPlaceData();
  compiled_ = places.masks != nullptr && places.masks == compiled.masks &&
              places.pieces == compiled.pieces && compiled.pieces != nullptr;
}

// Sized by the first call's masks and shared by later calls, so it fits one list only.
GroupLetters* GroupLetterStore::KeptGroups(const RecordMasks& masks) {
  static const std::unique_ptr<GroupLetters[]> groups =
      std::make_unique<GroupLetters[]>(masks.GroupCount());
  return groups.get();
}

const GroupLetterStore::StartTable& GroupLetterStore::KeptStarts(const PieceTable& pieces) {
  static StartTable table;
  static const bool filled = (FillStartTable(pieces, table), true);
  (void)filled;
  return table;
}

void GroupLetterStore::Fold(uint32_t group, unsigned records, GroupLetters& letters) const {
  const uint32_t* const masks = places_.masks->masks + group * GroupSize;
  // With records 0b0110 and foldedKnown 0b0010, left is 0b0100 and only j = 2 is worked out.
  for (unsigned left = records & ~letters.foldedKnown; left != 0; left &= left - 1) {
    const int j = __builtin_ctz(left);
    const uint32_t held = masks[j] & LetterBits;
    letters.folded[j] = held | LettersBroughtIn(held);
  }
  letters.foldedKnown = uint16_t(letters.foldedKnown | records);
}

void GroupLetterStore::Start(uint32_t group, unsigned records, GroupLetters& letters) {
  if (starts_ == nullptr && compiled_) {
    starts_ = &KeptStarts(*places_.pieces);
  } else if (starts_ == nullptr && places_.pieces != nullptr) {
    FillStartTable(*places_.pieces, ownStarts_);
    starts_ = &ownStarts_;
  }
  const RecordMasks& m = *places_.masks;
  const uint32_t* const masks = m.masks + group * GroupSize;
  const uint8_t* record = m.stream + m.groupStarts[group];
  const unsigned left = records & ~letters.startsKnown;
  // The letters of the last named record before, for the empty packed names after it.
  uint32_t named = LetterBits;
  // Record sizes vary, so the walk steps over every record before the last one asked for.
  for (int j = 0; j < int(GroupSize) && (left >> j) != 0; ++j) {
    const uint32_t size = PackedSizeOf(masks[j]);
    // All letters means not worked out, so a test of first letters cannot rule the name out.
    if (size > 0) named = LetterBits;
    const bool asked = (left >> j & 1) != 0;
    // A name not asked for is still read when the next packed name is empty and may need its
    // letters.
    if (size > 0 && (asked || (PackedSizeOf(masks[j + 1 < int(GroupSize) ? j + 1 : j]) == 0 &&
                               (left >> (j + 1)) != 0))) {
      if (starts_ != nullptr && size <= ClearNameMostBytes) {
        const uint8_t* const packed = record + RecordHeaderSize;
        uint32_t begun = 0;
        named = 0;
        for (uint32_t i = 0; i < size; ++i) {
          const uint32_t entry = (*starts_)[begun][packed[i]];
          named |= entry;
          begun = entry >> 31;
        }
        named &= LetterBits;
      }
    }
    if (asked) letters.starts[j] = named;
    record += RecordOverhead + size;
  }
  letters.startsKnown = uint16_t(letters.startsKnown | records);
}

}  // namespace norv
