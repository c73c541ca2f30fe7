// The banner and usage summary that norv shows when it is given no words.
#ifndef NORV_DRIVER_USAGE_H_
#define NORV_DRIVER_USAGE_H_

#include <array>
#include <string_view>

#include "console/console.h"

namespace norv {

inline constexpr std::array<std::string_view, 6> UsageText = {
    "NORV v1.1: Kelvara",
    "Usage: norv [text]",
    "  eg,  norv maleny  (to find post code)",
    "  or,  norv male    (partial text)",
    "  or,  norv 4552    (post code, or partial, to find place)",
    "  or,  norv *       (to send all to data.txt)",
};

// The lines of UsageText, each ended by NewLine, in the attribute the console has now.
void WriteUsage(Console& console);

}  // namespace norv

#endif  // NORV_DRIVER_USAGE_H_
