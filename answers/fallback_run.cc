#include "answers/fallback_run.h"

#include "answers/readings.h"
#include "placestore/code_text.h"
#include "placestore/silent_listener.h"

namespace norv {

namespace {

// Hands `listing` the places of `choice`; false when it stopped them (an Esc at a prompt).
bool ListAnswer(Listing& listing, const PlaceData& places, const KeptPlaces& kept,
                const Choice& choice) {
  Reading& reading = *choice.reading;
  auto write = [&](const PlaceRecord& record) {
    Bold bold;
    if (!reading.Shows(record, choice.run, choice.where, bold)) return true;
    if (reading.ListsByCode()) {
      const CodeTextBuffer code = CodeText(record.postcode);
      return listing.CodeMatch(record, code.view(), bold.p, bold.length);
    }
    return listing.NameMatch(record, bold.p, bold.length);
  };
  // The places that the pass kept hold every one that the answer lists, unless there were too
  // many to keep; else, and for a reading of another list, another pass finds them.
  if (reading.OwnList() == nullptr && kept.Complete()) {
    PlaceRecord record;
    for (size_t i = 0; i < kept.Size(); ++i) {
      kept.Get(i, record);
      if (!write(record)) return false;
    }
    return true;
  }
  SilentListener silent;
  PlaceCursor cursor(silent, reading.OwnList() != nullptr ? *reading.OwnList() : places);
  PlaceRecord place;
  return ForEachPlace(cursor, place, write);
}

}  // namespace

void AnswerNotFound(Listing& listing, const PlaceData& places, const PlaceData& receivers,
                    std::string_view query, QueryKind kind) {
  const QueryReading reading(query, kind);
  Readings readings(reading, places, receivers);
  const Choice choice = readings.Decide();
  const bool answered = choice.reading != nullptr;
  if (!listing.NotFound(query, answered) || !answered) return;
  HeadingText heading;
  choice.reading->Head(heading, choice.run, choice.where);
  if (!listing.Heading(heading.view(), choice.reading->Word())) return;
  ListAnswer(listing, places, readings.Kept(), choice);
}

}  // namespace norv
