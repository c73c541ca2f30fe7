#include "driver/driver.h"

#include <algorithm>

#include "answers/fallback_run.h"
#include "driver/query.h"
#include "driver/usage.h"
#include "placestore/code_filter.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/place_reader.h"
#include "placestore/receiver_data.h"
#include "report/export_file.h"
#include "report/reporter.h"
#include "report/result_lines.h"
#include "text/buffer_search.h"

namespace norv {

namespace {

// One pass in each mode; the mode is fixed for the run, so the choice is made once, outside
// the loop over the places.
int ExportAll(Console& console, PlaceCursor& cursor, PlaceRecord& place) {
  ExportFile file(console);
  if (!file.StartExport()) return RunFailedStatus;
  if (!ForEachPlace(cursor, place, [&](const PlaceRecord& r) { return file.ExportPlace(r); }))
    return RunFailedStatus;
  console.ClearToLineEnd();
  return file.EndExport() ? 0 : RunFailedStatus;
}

// The end of a listing that went through every place: the progress line is erased, and a
// listing without a match says so, with what a looser reading of the query finds. A listing
// that an Esc stops ends at its last result line.
void EndListing(Console& console, Reporter& reporter, const PlaceData& places,
                std::string_view query, QueryKind kind, bool found) {
  console.ClearToLineEnd();
  if (found) return;
  AnswerNotFound(console, reporter, places, CompiledReceiverData(), query, kind);
}

// The searches list every match, and end the listing unless an Esc stopped it. They test each
// record's stored form first (the record masks, then the filters), so that only the few
// records that may match have their names unpacked and searched.
void NameSearch(Console& console, Reporter& reporter, PlaceCursor& cursor, PlaceRecord& place,
                std::string_view query) {
  bool found = false;
  const NameFilter filter(query, cursor.data->fragments);
  const BufferSearch search(query);
  // The masks test the query's letters; for a query of nothing else the filter would learn
  // nothing more, and leaving it out saves 23 instructions per result line (callgrind,
  // `norv e`).
  const bool lettersOnly =
      std::all_of(query.begin(), query.end(), [](char c) { return LetterBit(c) != 0; });
  auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
    return lettersOnly || filter.MayHold(packed, size);
  };
  auto visit = [&](const PlaceRecord& record) {
    size_t p = search.FirstOccurrence(record.name.chars, record.name.length);
    if (p == 0) return true;
    found = true;
    return reporter.EndResultLine(WriteNameResultLine(console, record, p, query));
  };
  if (ForEachNameCandidate(cursor, place, LettersOf(query), mayMatch, visit))
    EndListing(console, reporter, *cursor.data, query, QueryKind::Name, found);
}

void CodeSearch(Console& console, Reporter& reporter, PlaceCursor& cursor, PlaceRecord& place,
                std::string_view query) {
  bool found = false;
  const CodeFilter filter(query);
  auto mayMatch = [&](uint16_t postcode) { return filter.MayHold(postcode); };
  auto visit = [&](const PlaceRecord& record) {
    CodeTextBuffer code = CodeText(record.postcode);
    size_t p = FirstOccurrence(code.view(), query);
    if (p == 0) return true;
    found = true;
    return reporter.EndResultLine(WriteCodeResultLine(console, record, code.view(), p, query));
  };
  if (ForEachCodeCandidate(cursor, place, mayMatch, visit))
    EndListing(console, reporter, *cursor.data, query, QueryKind::Postcode, found);
}

// A run with words, to its exit status.
int Search(std::span<const char* const> args, Console& console, const PlaceData& places) {
  console.SetTextAttribute(console.TextAttribute() & ~HighIntensity);
  Reporter reporter(console, places, LongestResultLine);
  reporter.StartPaging();
  console.NewLine();

  PlaceCursor cursor(reporter, places);
  PlaceRecord place;
  const Query query = BuildQuery(args);

  switch (ChooseSearchMode(query.view())) {
    case SearchMode::ExportAll:
      return ExportAll(console, cursor, place);
    case SearchMode::NameSearch:
      NameSearch(console, reporter, cursor, place, query.view());
      break;
    case SearchMode::CodeSearch:
      CodeSearch(console, reporter, cursor, place, query.view());
      break;
  }
  return 0;
}

// The one way a run with words ends, whether at the last place, at an Esc or at a failed
// export: each of those returns here (nothing jumps), the attribute saved at the start of the
// run is put back, and the status goes on to the process.
int Finish(Console& console, uint8_t savedAttribute, int exitStatus) {
  console.SetTextAttribute(savedAttribute);
  return exitStatus;
}

// The run without its last flush: an option's answer, the usage, or a search.
int Run(std::span<const char* const> args, Console& console, const PlaceData& places) {
  switch (ChooseOption(args)) {
    case ProgramOption::Help:
      WriteHelp(console);
      return 0;
    case ProgramOption::Version:
      WriteVersion(console);
      return 0;
    case ProgramOption::None:
      break;
  }
  if (!HasWords(args)) {
    WriteUsage(console);
    return 0;
  }
  const uint8_t savedAttribute = console.TextAttribute();
  return Finish(console, savedAttribute, Search(args, console, places));
}

}  // namespace

int RunNorv(std::span<const char* const> args, Console& console, const PlaceData& places) {
  try {
    const int status = Run(args, console, places);
    // What is still buffered may be what cannot be written (`norv maleny > /dev/full`).
    console.Flush();
    return status;
  } catch (const BreakPressed&) {
    return BreakExitStatus;
  } catch (const OutputFailed&) {
    return RunFailedStatus;
  }
}

}  // namespace norv
