#include "answers/fallback_run.h"

#include "answers/name_pass.h"
#include "answers/readings.h"
#include "placestore/code_text.h"
#include "report/result_lines.h"

namespace norv {

namespace {

// Writes the result lines of `choice`; false when an Esc stopped them.
bool ListAnswer(Console& console, Reporter& reporter, const PlaceData& places,
                const KeptPlaces& kept, const Choice& choice) {
  Reading& reading = *choice.reading;
  auto write = [&](const PlaceRecord& record) {
    Bold bold;
    if (!reading.Shows(record, choice.run, choice.where, bold)) return true;
    size_t columns;
    if (reading.ListsByCode()) {
      const CodeTextBuffer code = CodeText(record.postcode);
      columns = WriteCodeResultLine(console, record, code.view(), bold.p,
                                    std::string_view(code.chars + bold.p - 1, bold.length));
    } else {
      columns = WriteNameResultLine(console, record, bold.p,
                                    std::string_view(record.name.chars + bold.p - 1, bold.length));
    }
    return reporter.EndResultLine(columns);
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

void AnswerNotFound(Console& console, Reporter& reporter, const PlaceData& places,
                    const PlaceData& receivers, std::string_view query, QueryKind kind) {
  const QueryReading reading(query, kind);
  Readings readings(reading, places, receivers);
  const Choice choice = readings.Decide();
  console.WriteText(query);
  console.WriteText(" not found");
  if (choice.reading == nullptr) {
    console.NewLine();
    return;
  }
  if (!reporter.EndResultLine(query.size() + 10)) return;
  HeadingText heading;
  choice.reading->Head(heading, choice.run, choice.where);
  console.WriteText(heading.view());
  if (!reporter.EndResultLine(heading.size())) return;
  ListAnswer(console, reporter, places, readings.Kept(), choice);
}

}  // namespace norv
