/*
 * Answers queries read from a descriptor as CSV rows, each line searched and its answer completed
 * before the next is read.
 */
#include "driver/csv_run.h"

#include "answers/fallback_run.h"
#include "driver/place_search.h"
#include "driver/query_lines.h"
#include "placestore/letter_sets.h"
#include "placestore/silent_listener.h"
#include "report/csv_rows.h"

namespace norv {

inline constexpr std::string_view ReadFailedText = "norv: cannot read the queries";

int RunCsv(Console& console, const PlaceData& places, int inputFd) {
  CsvRows rows(console);
  AnswerManyQueries();
  KeepLetterSetsThroughTheRun();
  rows.WriteHeader();
  console.AnswerComplete();
  SilentListener silent;
  QueryLines lines(inputFd);
  Query query;
  while (lines.Next(query)) {
    rows.StartQuery(lines.LineNumber(), query.view());
    SearchPlaces(query.view(), rows, silent, places);
    console.AnswerComplete();
  }
  // Next returns false at the end of input and on a failed read alike, so ReadFailed decides the
  // status; rows already written stand.
  if (!lines.ReadFailed()) return 0;
  console.WriteFailure(ReadFailedText);
  return RunFailedStatus;
}

}  // namespace norv
