#include "report/screen_listing.h"

#include "report/result_lines.h"

namespace norv {

bool ScreenListing::NameMatch(const PlaceRecord& place, size_t p, size_t length) {
  // Where the console takes a line whole, nobody looks, and the reporter has no page to keep
  // (reporter.h): the line goes into the output in one step, 100 instructions fewer per result
  // line than piece by piece (callgrind, `norv e`). Its line is printable ASCII, as the room
  // requires (result_lines.h). The room at hand is taken here and every other case out of
  // line, so that this path saves no registers: 8 instructions fewer a line.
  Console& console = console_;
  if (console.LendsLineRoom(ResultLineRoom)) {
    console.EndLineInRoom(FormNameResultLine(console.LineRoom(ResultLineRoom), place));
    return true;
  }
  return NameMatchElsewhere(place, p, length);
}

bool ScreenListing::NameMatchElsewhere(const PlaceRecord& place, size_t p, size_t length) {
  if (char* room = console_.LineRoom(ResultLineRoom)) {
    console_.EndLineInRoom(FormNameResultLine(room, place));
    return true;
  }
  return reporter_.EndResultLine(WriteNameResultLine(console_, place, p, length));
}

bool ScreenListing::CodeMatch(const PlaceRecord& place, std::string_view codeText, size_t p,
                              size_t length) {
  // In one step too where the console allows it, as NameMatch.
  Console& console = console_;
  if (console.LendsLineRoom(ResultLineRoom)) {
    console.EndLineInRoom(FormCodeResultLine(console.LineRoom(ResultLineRoom), place, codeText));
    return true;
  }
  return CodeMatchElsewhere(place, codeText, p, length);
}

bool ScreenListing::CodeMatchElsewhere(const PlaceRecord& place, std::string_view codeText,
                                       size_t p, size_t length) {
  if (char* room = console_.LineRoom(ResultLineRoom)) {
    console_.EndLineInRoom(FormCodeResultLine(room, place, codeText));
    return true;
  }
  return reporter_.EndResultLine(WriteCodeResultLine(console_, place, codeText, p, length));
}

bool ScreenListing::NotFound(std::string_view query, bool answered) {
  console_.WriteText(query);
  console_.WriteText(NotFoundEnd);
  if (answered) return reporter_.EndResultLine(query.size() + NotFoundEnd.size());
  console_.NewLine();
  return true;
}

bool ScreenListing::Heading(std::string_view heading, std::string_view) {
  console_.WriteText(heading);
  return reporter_.EndResultLine(heading.size());
}

}  // namespace norv
