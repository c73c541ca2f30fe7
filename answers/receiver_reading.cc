#include "answers/receiver_reading.h"

#include "placestore/code_text.h"
#include "placestore/silent_listener.h"
#include "text/buffer_search.h"

namespace norv {

// A pass over the receivers, to the first that the answer lists.
bool ReceiverReading::Answers(size_t run, Where where) {
  SilentListener silent;
  PlaceCursor cursor(silent, receivers_);
  PlaceRecord place;
  Bold bold;
  return !ForEachPlace(cursor, place,
                       [&](const PlaceRecord& record) { return !Shows(record, run, where, bold); });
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
