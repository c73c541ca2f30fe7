// The two kinds of result line, each written piece by piece so that the match alone stands in
// high intensity (or, where nobody looks, as one text). Both are 42 columns for a name of up
// to 32 characters:
//
//   name search:  "FARNESK......................... QLD  4552"  (match inside the name)
//   code search:  "4552: FARNESK......................... QLD"  (match inside the code)
//
// A longer name pushes what follows it to the right, up to 50 columns for 40 characters.
#ifndef NORV_REPORT_RESULT_LINES_H_
#define NORV_REPORT_RESULT_LINES_H_

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "placestore/code_text.h"
#include "placestore/place_reader.h"
#include "text/text_forms.h"

namespace norv {

// The most columns a result line takes: the longest name (or its dots), a blank, the state's
// three characters, and two blanks and a postcode, or a postcode, ": " and a blank before it.
inline constexpr size_t LongestResultLine =
    (MaxNameLength > NameWidth ? MaxNameLength : NameWidth) + 1 + 3 + 2 + CodeWidth;

// What follows the query in the line that says a search found nothing.
inline constexpr std::string_view NotFoundEnd = " not found";

// Each writes the line from the cursor (which stands at column 1), clearing the rest of the row
// first so that no progress text is left on it, and returns the line's length in columns. No
// line end is written. The match, shown in high intensity, is the `length` characters from the
// 1-based position `p`.
size_t WriteNameResultLine(Console& console, const PlaceRecord& place, size_t p, size_t length);
size_t WriteCodeResultLine(Console& console, const PlaceRecord& place, std::string_view codeText,
                           size_t p, size_t length);

// Room for either line with the copies of fixed sizes that run past its end: a code text of up
// to 5 digits and ": ", a name's buffer of MaxNameLength and all the dots after the name, then
// a blank, a state, two blanks and a code text's buffer.
inline constexpr size_t ResultLineRoom =
    5 + 2 + MaxNameLength + NameWidth + 6 + sizeof(CodeTextBuffer::chars);
// Forms the name search's line at `line`, which has ResultLineRoom bytes of room, and returns
// its length: the line as one text, in copies of fixed sizes only. It is printable ASCII, as
// every name is (the packer admits no other, tools/packer/place_rules.h), so a console may take
// it whole (Console::LineRoom).
size_t FormNameResultLine(char* line, const PlaceRecord& place);
// The same for the code search's line, whose `codeText` is the postcode's digits (CodeText), so
// printable ASCII too.
size_t FormCodeResultLine(char* line, const PlaceRecord& place, std::string_view codeText);

}  // namespace norv

#endif  // NORV_REPORT_RESULT_LINES_H_
