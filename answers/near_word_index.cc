#include "answers/near_word_index.h"

#include <algorithm>
#include <cstring>

#include "answers/nearest_names.h"
#include "answers/spelling_folds.h"
#include "placestore/place_reader.h"
#include "placestore/record_masks.h"
#include "placestore/silent_listener.h"

namespace norv {

namespace {

// Calls `each(index, folded)` for every record of `places` in stored order, with its name
// folded as FoldNameKey folds it; a name that is the record before's is not folded again.
// Returns how many records there are.
uint32_t ForEachFoldedName(const PlaceData& places,
                           FunctionRef<void(uint32_t, const FoldedText&)> each) {
  SilentListener silent;
  PlaceCursor cursor(silent, places);
  PlaceRecord record;
  PlaceName last;
  FoldedText folded;
  uint32_t index = 0;
  ForEachPlace(cursor, record, [&](const PlaceRecord& place) {
    if (index == 0 || place.name.view() != last.view()) {
      FoldNameKey(place.name.view(), folded);
      last = place.name;
    }
    each(index++, folded);
    return true;
  });
  return index;
}

// Calls `each(word)` for each word of a folded name that begins with a letter, as
// NearWords::Of reads its words: from each character that begins a word to the next.
template <typename Each>
void ForEachWord(const FoldedText& folded, Each&& each) {
  for (size_t begin = 0; begin < folded.length;) {
    size_t end = begin + 1;
    while (end < folded.length && !folded.wordStart[end]) ++end;
    if (LetterBit(folded.key[begin]) != 0) each(std::string_view(folded.key + begin, end - begin));
    begin = end;
  }
}

uint32_t HashOf(std::string_view word) {
  uint32_t hash = 2166136261u;
  for (char c : word) hash = (hash ^ uint8_t(c)) * 16777619u;
  return hash;
}

}  // namespace

NearWordIndex* NearWordIndex::For(const PlaceData& places) {
  const PlaceData& compiled = CompiledPlaceData();
  if (!keepThroughTheRun_ || places.masks == nullptr || places.masks != compiled.masks)
    return nullptr;
  if (asksLeft_ > 0 && --asksLeft_ > 0) return nullptr;
  static NearWordIndex index(compiled);
  return index.made_ ? &index : nullptr;
}

NearWordIndex::NearWordIndex(const PlaceData& places) {
  // The sizes first: each word of each record's name is a posting, and no more words and
  // letters than postings are stored.
  uint32_t postings = 0, letters = 0;
  auto count = [&](uint32_t, const FoldedText& folded) {
    ForEachWord(folded, [&](std::string_view word) {
      ++postings;
      letters += uint32_t(word.size());
    });
  };
  const uint32_t records = ForEachFoldedName(places, count);
  if (records != places.masks->recordCount) return;
  uint32_t slots = 2;
  while (slots < 2 * postings) slots *= 2;
  const auto slot = std::make_unique<uint32_t[]>(slots);  // a word's number + 1, or 0
  const auto found = std::make_unique<Word[]>(postings);
  const auto wordOf = std::make_unique<uint32_t[]>(postings);
  const auto recordOf = std::make_unique<uint32_t[]>(postings);
  chars_ = std::make_unique<char[]>(letters);
  uint32_t words = 0, posting = 0, used = 0;
  auto store = [&](uint32_t record, const FoldedText& folded) {
    ForEachWord(folded, [&](std::string_view word) {
      uint32_t at = HashOf(word) & (slots - 1);
      for (; slot[at] != 0; at = (at + 1) & (slots - 1)) {
        const Word& seen = found[slot[at] - 1];
        if (std::string_view(chars_.get() + seen.chars, seen.length) == word) break;
      }
      if (slot[at] == 0) {
        std::memcpy(chars_.get() + used, word.data(), word.size());
        found[words] = {used, 0, LettersOf(std::string_view(word.data() + 1, word.size() - 1)),
                        uint8_t(word.size())};
        used += uint32_t(word.size());
        slot[at] = ++words;
      }
      wordOf[posting] = slot[at] - 1;
      recordOf[posting++] = record;
    });
  };
  ForEachFoldedName(places, store);
  // The words by first letter, and each word's records after those of the words before it.
  uint32_t place[27] = {};
  for (uint32_t w = 0; w < words; ++w) ++place[chars_[found[w].chars] - 'A' + 1];
  for (int c = 0; c < 26; ++c) place[c + 1] += place[c];
  std::copy(place, place + 27, firstWord_);
  const auto moved = std::make_unique<uint32_t[]>(words);
  words_ = std::make_unique<Word[]>(words + 1);
  for (uint32_t w = 0; w < words; ++w) {
    moved[w] = place[chars_[found[w].chars] - 'A']++;
    words_[moved[w]] = found[w];
  }
  const auto begin = std::make_unique<uint32_t[]>(words + 1);
  for (uint32_t p = 0; p < postings; ++p) ++begin[moved[wordOf[p]] + 1];
  for (uint32_t w = 0; w < words; ++w) begin[w + 1] += begin[w];
  for (uint32_t w = 0; w <= words; ++w) words_[w].postings = begin[w];
  postings_ = std::make_unique<uint32_t[]>(postings);
  for (uint32_t p = 0; p < postings; ++p) postings_[begin[moved[wordOf[p]]]++] = recordOf[p];
  groups_ = places.masks->GroupCount();
  marked_ = std::make_unique<uint16_t[]>(groups_);
  made_ = true;
}

const uint16_t* NearWordIndex::RecordsWithWord(char first, uint32_t letters, int mayLack,
                                               MayBeNear mayBeNear) {
  std::fill(marked_.get(), marked_.get() + groups_, uint16_t(0));
  if (LetterBit(first) == 0) return marked_.get();
  for (uint32_t w = firstWord_[first - 'A']; w < firstWord_[first - 'A' + 1]; ++w) {
    const Word& word = words_[w];
    if (CountOfLetters(letters & ~word.restLetters) > mayLack) continue;
    if (!mayBeNear(std::string_view(chars_.get() + word.chars, word.length), word.restLetters))
      continue;
    for (uint32_t p = word.postings; p < words_[w + 1].postings; ++p)
      marked_[postings_[p] / GroupSize] |= uint16_t(1u << (postings_[p] % GroupSize));
  }
  return marked_.get();
}

}  // namespace norv
