#include "driver/driver.h"

#include "driver/csv_run.h"
#include "driver/place_search.h"
#include "driver/query.h"
#include "driver/usage.h"
#include "placestore/place_reader.h"
#include "report/export_file.h"
#include "report/reporter.h"
#include "report/result_lines.h"
#include "report/screen_listing.h"

namespace norv {

namespace {

// The export: one pass over every place, each into data.txt.
int ExportAll(Console& console, PlaceCursor& cursor, PlaceRecord& place) {
  ExportFile file(console);
  if (!file.StartExport()) return RunFailedStatus;
  if (!ForEachPlace(cursor, place, [&](const PlaceRecord& r) { return file.ExportPlace(r); }))
    return RunFailedStatus;
  console.ClearToLineEnd();
  return file.EndExport() ? 0 : RunFailedStatus;
}

// A run with words, to its exit status.
int Search(const Query& query, Console& console, const PlaceData& places) {
  console.SetTextAttribute(console.TextAttribute() & ~HighIntensity);
  Reporter reporter(console, places, LongestResultLine);
  reporter.StartPaging();
  console.NewLine();

  if (ChooseSearchMode(query.view()) == SearchMode::ExportAll) {
    PlaceCursor cursor(reporter, places);
    PlaceRecord place;
    return ExportAll(console, cursor, place);
  }
  ScreenListing listing(console, reporter);
  SearchPlaces(query.view(), listing, reporter, places);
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
    case ProgramOption::Csv:
      return RunCsv(console, places);
    case ProgramOption::None:
      break;
  }
  // The query as the search reads it, built once; it is empty where the arguments have no words.
  const Query query = BuildQuery(args);
  if (query.empty()) {
    WriteUsage(console);
    return 0;
  }
  const uint8_t savedAttribute = console.TextAttribute();
  return Finish(console, savedAttribute, Search(query, console, places));
}

}  // namespace

int RunNorv(std::span<const char* const> args, Console& console, const PlaceData& places) {
  try {
    const int status = Run(args, console, places);
    // A Ctrl-C after the last look at the keys ends the run as one before it would.
    console.ActOnWaitingBreak();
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
