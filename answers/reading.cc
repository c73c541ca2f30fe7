#include "answers/reading.h"

#include "placestore/code_text.h"
#include "placestore/state_names.h"

namespace norv {

// A postcode without a state would read as a year (MALENY in 4552): it says what it is.
void Reading::AppendPlaceWords(HeadingText& text) const {
  const PlaceWords& words = query_.words;
  if (words.state == 0) text.Append("postcode ");
  if (words.state != 0) text.Append(StateText(words.state));
  if (words.state != 0 && words.hasPostcode) text.Append(' ');
  if (words.hasPostcode) text.Append(CodeText(words.postcode).view());
}

void Reading::AppendWhere(HeadingText& text, Where where) const {
  if (!query_.words.HasPlaceWords()) return;
  text.Append(where == Where::Given ? " in " : ", not in ");
  AppendPlaceWords(text);
}

}  // namespace norv
