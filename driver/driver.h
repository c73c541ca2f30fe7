// The program's control flow, once per process: the usage text when the command line holds no
// words; otherwise one pass over every place, listing the matches (or exporting them all).
#ifndef NORV_DRIVER_DRIVER_H_
#define NORV_DRIVER_DRIVER_H_

#include <span>

#include "console/console.h"
#include "placestore/place_data.h"

namespace norv {

// Runs norv with the command-line arguments `args` (without the program name) on `console`
// over `places`, hands everything drawn on (Flush) and returns the exit status: 0 for every
// normal end, 1 for a failed export or output that could not be written, 255 after a Ctrl-C.
// The console's attribute is put back as it was at the start of a run.
int RunNorv(std::span<const char* const> args, Console& console,
            const PlaceData& places = CompiledPlaceData());

}  // namespace norv

#endif  // NORV_DRIVER_DRIVER_H_
