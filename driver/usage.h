// What norv says about itself: the banner and usage summary that it shows when it is given no
// words, and the answers to the only two options, `norv --help` (or `-h`, `-?`) and `norv
// --version` (and, on Windows, `norv /?`, its own way of asking for help).
#ifndef NORV_DRIVER_USAGE_H_
#define NORV_DRIVER_USAGE_H_

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"
#include "driver/program_version.h"
#include "report/csv_rows.h"

namespace norv {

// Line 6 quotes the "*" for a Unix shell, which would put the names of the current folder's
// files in place of a bare one, and the run would search for them instead of exporting. The
// Windows command line passes a bare "*" on as it is.
#ifdef _WIN32
inline constexpr std::string_view ExportExample = "  or,  norv *       (to send all to data.txt)";
#else
inline constexpr std::string_view ExportExample = "  or,  norv '*'     (to send all to data.txt)";
#endif

inline constexpr std::array<std::string_view, 6> UsageText = {
    "NORV v1.1: Kelvara",
    "Usage: norv [text]",
    "  eg,  norv maleny  (to find post code)",
    "  or,  norv male    (partial text)",
    "  or,  norv 4552    (post code, or partial, to find place)",
    ExportExample,
};
static_assert(UsageText[0].substr(6, ProgramVersion.size()) == ProgramVersion,
              "the banner names another version than the project");

// What the help adds to the usage: the list of queries, with an example of it (whose rows are
// some of what those three lines give), then the pointers below.
inline constexpr std::array<std::string_view, 6> CsvHelpLines = {
    "Lists: norv --csv < FILE answers one query a line as CSV rows; a FILE of",
    "  richmond tas, parramata and 3031 (three lines) gives these rows and more:",
    "  line,query,name,state,postcode,reading",
    "  1,RICHMOND TAS,RICHMOND,TAS,7025,name",
    "  2,PARRAMATA,PARRAMATTA,NSW,2150,nearest",
    "  3,3031,FLEMINGTON,VIC,3031,postcode",
};
static_assert(CsvHelpLines[2].substr(2) == CsvHeader, "the help shows another header");

// What the help adds after that. A Unix system has the manual page; Windows has none, so there
// the help says what the page would (the keys, the exit statuses) and names the README that
// the Windows zip holds beside the program (scripts/windows-zip).
#ifdef _WIN32
inline constexpr std::array<std::string_view, 3> HelpLines = {
    "At a pause: Space shows the next screenful, Esc stops; Ctrl-C ends norv.",
    "Exit status: 0 done, 1 export or output failed, 141 pipe closed, 255 Ctrl-C.",
    "More in README.txt, beside norv.exe.",
};
#else
inline constexpr std::array<std::string_view, 1> HelpLines = {
    "See norv(1) for the keys and the exit statuses.",
};
#endif

// Every argument word is query text, but no place name begins with "-", so these, each as the
// sole argument, cannot hide a search: --help (or -h, or -?), --version and --csv. Anything
// else, "--help me" or "x --csv" too, is a query as before. On Windows "/?" alone asks for help
// too: no place name begins with "/" either, and Windows programs answer it so. `--csv` reads
// the queries from standard input and answers in CSV (csv_run.h).
enum class ProgramOption { None, Help, Version, Csv };
ProgramOption ChooseOption(std::span<const char* const> args);

// The lines of UsageText, each ended by NewLine, in the attribute the console has now.
void WriteUsage(Console& console);
// The usage, then CsvHelpLines and HelpLines.
void WriteHelp(Console& console);
// "norv VERSION", then the place data: "places: PACKAGE VERSION, COUNT localities", the count
// in groups of three digits.
void WriteVersion(Console& console);

// A count with its digits in groups of three, split by commas: 18265 gives "18,265".
struct GroupedCount {
  explicit GroupedCount(unsigned count);
  std::string_view view() const { return {chars, size}; }

  char chars[13];  // 4294967295 gives 13 characters
  size_t size = 0;
};

}  // namespace norv

#endif  // NORV_DRIVER_USAGE_H_
