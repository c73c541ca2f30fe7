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

#include "text/text_forms.h"

namespace norv {

struct OtherForms {
  static constexpr size_t Most = 3;
  WorkText forms[Most];
  size_t count = 0;
};

// The forms of `run` (words joined by single blanks, upper case) in the order tried.
OtherForms OtherFormsOf(std::string_view run);

// The city that a short name means, or an empty view.
std::string_view CityOfShortName(std::string_view run);

}  // namespace norv

#endif  // NORV_ANSWERS_OTHER_FORMS_H_
