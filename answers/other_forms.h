// The other forms of a name part that people mean as a place's whole name, for the reading that
// follows the spellings:
//
//   a direction word at one end, at the other:  SYDNEY NORTH, MALENY NTH  -> NORTH SYDNEY, ...
//   a short one written out:                    W WYALONG                 -> WEST WYALONG
//   an organisation's word at one end, at the other:  AIRPORT MELBOURNE -> MELBOURNE AIRPORT
//   the words around a place's own name left out:     ADELAIDE CBD, SYDNEY CITY CENTRE,
//                                                     WESTMEAD HOSPITAL, AMBERLEY RAAF BASE
//
// and, for the last reading of all, the short names of cities that Australians write (FREO,
// BRISSIE, THE GONG ...). A form answers only where it is a place's whole name: anything looser
// would be a guess.
#ifndef NORV_ANSWERS_OTHER_FORMS_H_
#define NORV_ANSWERS_OTHER_FORMS_H_

#include <cstddef>
#include <string_view>

#include "answers/word_lists.h"
#include "text/text_forms.h"

namespace norv {

struct OtherForms {
  static constexpr size_t Most = 3;
  WorkText forms[Most];
  size_t count = 0;
};

// The forms of `run` (words joined by single blanks, upper case) in the order tried, into
// `out`, which is empty.
void OtherFormsOf(std::string_view run, OtherForms& out);

// The short names of cities, each with the city's name.
inline constexpr std::string_view ShortNames =
    "FREO=FREMANTLE|BRISSIE=BRISBANE|BRIZZY=BRISBANE|BRIS VEGAS=BRISBANE|BUNDY=BUNDABERG|"
    "THE GONG=WOLLONGONG|NEWY=NEWCASTLE|THE ALICE=ALICE SPRINGS|MELBS=MELBOURNE|PADDO=PADDINGTON";

// The city that a short name means, or an empty view.
inline std::string_view CityOfShortName(std::string_view run) {
  return LookUp(ShortNames, run);
}

}  // namespace norv

#endif  // NORV_ANSWERS_OTHER_FORMS_H_
