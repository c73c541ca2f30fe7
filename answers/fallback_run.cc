#include "answers/fallback_run.h"

#include "answers/group_letters.h"
#include "answers/name_pass.h"
#include "answers/near_word_index.h"
#include "answers/readings.h"
#include "placestore/code_text.h"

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
  // The places that the reading or the pass kept hold every one that the answer lists, unless
  // there were too many to keep; else, and for a reading of another list, another pass finds
  // them.
  const KeptPlaces& from = reading.OwnKept() != nullptr ? *reading.OwnKept() : kept;
  for (int round = 0; round < reading.Rounds(); ++round) {
    reading.round = round;
    if (reading.OwnList() == nullptr && from.Complete()) {
      PlaceRecord record;
      for (size_t i = 0; i < from.Size(); ++i) {
        from.Get(i, record);
        if (!write(record)) return false;
      }
      continue;
    }
    bool stopped = false;
    auto any = [](const PlaceSeenPacked&) { return true; };
    auto visit = [&](const PlaceRecord& record) { return !(stopped = !write(record)); };
    PassOverNames(reading.OwnList() != nullptr ? *reading.OwnList() : places, 0, any, visit);
    if (stopped) return false;
  }
  return true;
}

}  // namespace

void AnswerManyQueries() {
  GroupLetterStore::KeepThroughTheRun();
  NearWordIndex::KeepThroughTheRun();
}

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
