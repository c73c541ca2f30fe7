// The query as the readings after a not-found line read it: what people write or paste around
// a place's name and its place words, made plain.
//
//   pasted text:  a no-break space and the other Unicode blanks as a blank; the Unicode hyphens
//                 and dashes as "-"; double quotes (" “ ” „ « »), emoji and other symbols left
//                 out ("“MALENY” ☀" is MALENY); a dash alone between two parts as a comma
//   postcodes:    the marks around them ("(4552)", "#4552", "4552.", "-4552"), a state glued
//                 to them (QLD4552), the letter O typed for a zero (45O2), and the words
//                 POSTCODE, PC and P/C (with a FOR or OF after them) and a telephone's
//                 area code ("(07) 4552") left out
//   states:       the full names (QUEENSLAND, NEW SOUTH WALES ...) at an end of the query, or
//                 before a postcode that ends it, as the abbreviation, except after OF, MOUNT,
//                 MT, PORT or PT, where they are part of a name (UNIVERSITY OF TASMANIA); an
//                 abbreviation with full stops or in brackets (N.S.W., QLD., (VIC)) as itself
//   addresses:    AUSTRALIA, AUS or AU at the end left out
//   bodies:       UNI as UNIVERSITY
//
// Letters with accents and the curly apostrophes are kept: the spelling folds read them.
#ifndef NORV_ANSWERS_PLAIN_QUERY_H_
#define NORV_ANSWERS_PLAIN_QUERY_H_

#include <string_view>

#include "text/text_forms.h"

namespace norv {

// REQUIRES: `query` is a Query (upper case, words joined by single blanks). The result is one
// too, or empty when nothing of a place is left in it.
WorkText PlainQuery(std::string_view query);

}  // namespace norv

#endif  // NORV_ANSWERS_PLAIN_QUERY_H_
