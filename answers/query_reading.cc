#include "answers/query_reading.h"

#include "answers/plain_query.h"
#include "placestore/place_data.h"

namespace norv {

namespace {

bool WordsBeginWithLetters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 || text[i - 1] == ' ';
    if (wordStart && text[i] != ' ' && (text[i] < 'A' || text[i] > 'Z')) return false;
  }
  return true;
}

}  // namespace

void QueryReading::Read(QueryKind kind) {
  plain = PlainQuery(query);
  byPostcode = kind == QueryKind::Postcode && plain.view() == query;
  if (byPostcode || plain.empty()) return;
  words = ReadPlaceWords(plain.view());
  for (size_t r = 0; r < words.runCount; ++r) {
    // A run longer than any name is no name, however it is folded.
    if (words.runs[r].size() > MaxNameLength) {
      folded[r].overflow = true;
      nearest[r].emplace(std::string_view());
      continue;
    }
    FoldSpelling(words.runs[r].view(), folded[r]);
    // Only words of letters are looked for near names: not a number, nor a word that begins
    // with a mark ("--HELP").
    nearest[r].emplace(WordsBeginWithLetters(folded[r].shownView()) ? folded[r].view()
                                                                    : std::string_view());
    if (folded[r].length > 0) firstChar_[uint8_t(folded[r].key[0])] = true;
  }
  if (words.runCount > 0) near.emplace(folded[0]);
}

}  // namespace norv
