#include "answers/query_reading.h"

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

QueryReading::QueryReading(std::string_view text, QueryKind kind)
    : query(text), byPostcode(kind == QueryKind::Postcode) {
  if (byPostcode) return;
  words = ReadPlaceWords(query);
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
  }
}

}  // namespace norv
