// The query as every reading takes it, read once before any pass: how the search read it, its
// place words, and each run of its name folded and made ready for the nearest names.
#ifndef NORV_ANSWERS_QUERY_READING_H_
#define NORV_ANSWERS_QUERY_READING_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "answers/nearest_names.h"
#include "answers/place_words.h"
#include "answers/spelling_folds.h"

namespace norv {

// How the search read the query: as a name, or as a number it looked for in the postcodes.
enum class QueryKind : uint8_t { Name, Postcode };

struct QueryReading {
  // REQUIRES: `query` is a Query (upper case, words joined by single blanks) and outlives this.
  QueryReading(std::string_view query, QueryKind kind);
  QueryReading(const QueryReading&) = delete;
  QueryReading& operator=(const QueryReading&) = delete;

  std::string_view query;
  // A number has no place words: only the receivers read it.
  bool byPostcode = false;
  PlaceWords words;
  // For each run of the name, its folded form and its search for near names (an empty one
  // where the run is no word of letters).
  FoldedText folded[PlaceWords::MostRuns];
  std::optional<NearestSearch> nearest[PlaceWords::MostRuns];
};

}  // namespace norv

#endif  // NORV_ANSWERS_QUERY_READING_H_
