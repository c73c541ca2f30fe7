// `norv --csv`: many queries at once, for a list of places to look up. It reads the queries
// from standard input, one a line (query_lines.h), answers each exactly as `norv` with that
// line's words would, and writes the answers as CSV on the console (csv_rows.h): the header,
// then the rows of each line in turn. Nothing that exists only on a screen is shown. Each
// answer is handed on as soon as it is complete where a person types the lines
// (Console::AnswerComplete); else the rows go out a full buffer at a time.
//
// A line "*" is a name search for "*", which no place holds: a list never writes data.txt.
#ifndef NORV_DRIVER_CSV_RUN_H_
#define NORV_DRIVER_CSV_RUN_H_

#include "console/console.h"
#include "placestore/place_data.h"

namespace norv {

// Answers the lines of `inputFd` on `console` and returns the exit status: 0, or
// RunFailedStatus when the input could not be read (after the rows of what was read). A
// failed write throws OutputFailed, as for any listing.
int RunCsv(Console& console, const PlaceData& places, int inputFd = 0);

}  // namespace norv

#endif  // NORV_DRIVER_CSV_RUN_H_
