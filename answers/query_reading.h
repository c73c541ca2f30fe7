// The query as every reading takes it, read once before any pass: how the search read it, its
// place words, and each run of its name folded and made ready for the nearest names.
#ifndef NORV_ANSWERS_QUERY_READING_H_
#define NORV_ANSWERS_QUERY_READING_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "answers/near_words.h"
#include "answers/nearest_names.h"
#include "answers/place_words.h"
#include "answers/spelling_folds.h"

namespace norv {

// How the search read the query: as a name, or as a number it looked for in the postcodes.
enum class QueryKind : uint8_t { Name, Postcode };

struct QueryReading {
  // REQUIRES: `query` is a Query (upper case, words joined by single blanks) and outlives this.
  // (The work is in Read, so that the program holds one copy of it, not one for each kind of
  // constructor.)
  QueryReading(std::string_view text, QueryKind kind) : query(text) { Read(kind); }
  QueryReading(const QueryReading&) = delete;
  QueryReading& operator=(const QueryReading&) = delete;

  std::string_view query;
  // The query made plain (plain_query.h): what the readings read. Empty where nothing of a
  // place is left in it.
  WorkText plain;
  // A number as typed has no place words: only the readings of numbers read it. One with marks
  // around it is place words.
  bool byPostcode = false;
  PlaceWords words;
  // For each run of the name, its folded form and its search for near names (an empty one
  // where the run is no word of letters).
  FoldedText folded[PlaceWords::MostRuns];
  std::optional<NearestSearch> nearest[PlaceWords::MostRuns];
  // The whole name part's search for near names word by word, where it has a name part.
  std::optional<NearWords> near;

  // Whether a word of `name` begins with the first character of a run's folded form, as
  // FoldNameKey reads its words (after a blank or a hyphen, past an apostrophe or a full stop):
  // a folded or a near match begins so, for the folds keep a word's first letter.
  // Inline: the pass asks it of most names.
  bool BeginsAWord(std::string_view name) const {
    const char *at = name.data(), *const end = at + name.size();
    while (at < end) {
      while (at < end && (*at == '\'' || *at == '.')) ++at;
      if (at < end && firstChar_[uint8_t(*at)]) return true;
      while (at < end && *at != ' ' && *at != '-') ++at;
      ++at;
    }
    return false;
  }

 private:
  void Read(QueryKind kind);

  bool firstChar_[256] = {};  // the first characters of the runs' folded forms
};

}  // namespace norv

#endif  // NORV_ANSWERS_QUERY_READING_H_
