// The short names of cities that Australians write (other_forms.h: FREO, BRISSIE, THE GONG ...)
// as the city's whole name: "as FREMANTLE:". Read last of all: they are words of speech, which
// a name or a near name may hold.
#ifndef NORV_ANSWERS_SHORT_NAME_READING_H_
#define NORV_ANSWERS_SHORT_NAME_READING_H_

#include "answers/other_forms_reading.h"

namespace norv {

class ShortNameReading : public WholeNameForms {
 public:
  explicit ShortNameReading(const ReadingArgs& args);
  std::string_view Word() const override { return "nickname"; }
};

}  // namespace norv

#endif  // NORV_ANSWERS_SHORT_NAME_READING_H_
