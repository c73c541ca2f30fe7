/*
 * Answers a query of place words without a name from what Notice recorded in the pass, so the pass
 * must come before Answers.
 */
#include "answers/postcode_reading.h"

#include "placestore/code_text.h"
#include "placestore/state_names.h"

namespace norv {

bool PostcodeReading::Answers(size_t, Where where) {
  if (query_.words.runCount != 0 || !query_.words.hasPostcode) return false;
  // FirstAnswer asks Given before Elsewhere, so any_ decides only once in_ has proved false.
  return where == Where::Given ? in_ : any_;
}

void PostcodeReading::Head(HeadingText& text, size_t, Where where) const {
  if (where == Where::Given) {
    text.Append("in ");
    AppendPlaceWords(text);
  } else {
    text.Append(CodeText(query_.words.postcode).view());
    text.Append(", not in ");
    text.Append(StateText(query_.words.state));
  }
  text.Append(':');
}

bool PostcodeReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = CodeWidth;
  return record.postcode == query_.words.postcode;
}

}  // namespace norv
