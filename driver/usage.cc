/*
 * Recognises the options that stand as the sole argument, and writes the usage, help and version
 * texts to the console. The help begins with the usage, and the version text gets its place count
 * through GroupedCount.
 */
#include "driver/usage.h"

#include <cstring>

#include "placestore/compiled_places.h"

namespace norv {

namespace {

void WriteLine(Console& console, std::string_view line) {
  console.WriteText(line);
  console.NewLine();
}

}  // namespace

ProgramOption ChooseOption(std::span<const char* const> args) {
  if (args.size() != 1) return ProgramOption::None;
  // -h and -? are how many programs are asked for help, and no place name begins with "-".
  const char* const arg = args[0];
  // A bare "-" fails at arg[1], its terminator, so arg[2] is not read beyond the end.
  if (std::strcmp(arg, "--help") == 0 ||
      (arg[0] == '-' && (arg[1] == 'h' || arg[1] == '?') && arg[2] == 0))
    return ProgramOption::Help;
#ifdef _WIN32
  if (std::strcmp(args[0], "/?") == 0) return ProgramOption::Help;
#endif
  if (std::strcmp(args[0], "--version") == 0) return ProgramOption::Version;
  if (std::strcmp(args[0], "--csv") == 0) return ProgramOption::Csv;
  return ProgramOption::None;
}

void WriteUsage(Console& console) {
  for (std::string_view line : UsageText) WriteLine(console, line);
}

void WriteHelp(Console& console) {
  WriteUsage(console);
  for (std::string_view line : CsvHelpLines) WriteLine(console, line);
  for (std::string_view line : HelpLines) WriteLine(console, line);
}

void WriteVersion(Console& console) {
  console.WriteText("norv ");
  WriteLine(console, ProgramVersion);
  console.WriteText("places: ");
  console.WriteText(PlaceDataSource);
  console.WriteText(", ");
  console.WriteText(GroupedCount(CompiledPlaceCount).view());
  WriteLine(console, " localities");
}

GroupedCount::GroupedCount(unsigned count) {
  char digits[10];
  size_t length = 0;
  // Digits come out lowest first, and the body runs once even for 0, which gives "0".
  do {
    digits[length++] = char('0' + count % 10);
    count /= 10;
  } while (count != 0);
  while (length > 0) {
    chars[size++] = digits[--length];
    // A comma goes in when a multiple of three digits is left: 18265 writes 1 and 8, then the
    // comma with 3 left, then 265.
    if (length > 0 && length % 3 == 0) chars[size++] = ',';
  }
}

}  // namespace norv
