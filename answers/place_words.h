// The reading of place words: how people write a place around its name. A state (NSW, VIC,
// QLD, SA, WA, TAS, NT, ACT) and a postcode (3 or 4 digits; 3 digits have a leading zero left
// off, 800 is 0800) at either end of the query, with or without commas, and the rest as the
// name:
//
//   RICHMOND VIC, RICHMOND, VIC, RICHMOND VIC 3121, 3121 RICHMOND   -> RICHMOND, and where
//   4552 QLD                                                        -> no name, QLD 4552
//
// An address gives its name at the end. Where commas separate parts, the name is the part just
// before the state and postcode (12 SMITH ST, FITZROY VIC 3065 -> FITZROY); without commas it
// is the longest run of last words that names a place, which the reading cannot know: it gives
// every run from the longest (the whole part) to the shortest, and the searches take the first
// that finds places (12 SMITH ST FITZROY VIC -> 12 SMITH ST FITZROY, SMITH ST FITZROY,
// ST FITZROY, FITZROY). A shorter run is left out where it is only a street's kind or a number
// (ST, RD, 12), which would hold in half the names of a state.
//
// A query with no place words has one run, the whole query. Two places joined by a dash give
// one run more, the place after it (SYDNEY-PARRAMATTA -> SYDNEY-PARRAMATTA, PARRAMATTA).
#ifndef NORV_ANSWERS_PLACE_WORDS_H_
#define NORV_ANSWERS_PLACE_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text_forms.h"

namespace norv {

struct PlaceWords {
  static constexpr size_t MostRuns = 8;

  uint8_t state = 0;  // 1 to 8 as the place store numbers them; 0 when the query names none
  bool hasPostcode = false;
  uint16_t postcode = 0;
  // The readings of the name, longest first; none when the query is only place words.
  WorkText runs[MostRuns];
  size_t runCount = 0;

  bool HasPlaceWords() const { return state != 0 || hasPostcode; }
  // Whether a place of `state` and `postcode` is one the place words allow.
  bool Admits(uint8_t placeState, uint16_t placePostcode) const {
    return (state == 0 || placeState == state) && (!hasPostcode || placePostcode == postcode);
  }
};

// REQUIRES: `query` is a Query (upper case, words joined by single blanks).
PlaceWords ReadPlaceWords(std::string_view query);

// The state number of an abbreviation (NSW 1 ... ACT 8), 0 for any other text.
uint8_t StateNumber(std::string_view word);

// Whether `word` is digits only, and not empty.
bool IsDigits(std::string_view word);

}  // namespace norv

#endif  // NORV_ANSWERS_PLACE_WORDS_H_
