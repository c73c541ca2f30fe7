#include "answers/receiver_reading.h"

#include "answers/name_pass.h"
#include "placestore/code_text.h"
#include "text/buffer_search.h"

namespace norv {

// A pass over the receivers, to the first that the answer lists.
bool ReceiverReading::Answers(size_t run, Where where) {
  // A name of one or two letters would be a piece of too many.
  if (!ByCode() && query_.words.runs[0].size() < 3) return false;
  Bold bold;
  bool found = false;
  auto any = [](const PlaceSeenPacked&) { return true; };
  auto visit = [&](const PlaceRecord& record) {
    found = Shows(record, run, where, bold);
    return !found;
  };
  PassOverNames(receivers_, 0, any, visit);
  return found;
}

void ReceiverReading::Head(HeadingText& text, size_t, Where) const {
  text.Append(ReceiversHeading);
}

bool ReceiverReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  if (query_.byPostcode) {
    const CodeTextBuffer code = CodeText(record.postcode);
    bold.p = FirstOccurrence(code.view(), query_.query);
    bold.length = query_.query.size();
    return bold.p > 0;
  }
  const PlaceWords& words = query_.words;
  if (ByCode()) {
    bold.p = 1;
    bold.length = CodeWidth;
    return words.hasPostcode && record.postcode == words.postcode;
  }
  bold.length = words.runs[0].size();
  bold.p = FirstOccurrence(record.name.view(), words.runs[0].view());
  return bold.p > 0;
}

}  // namespace norv
