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

// Each writes the line from the cursor (which stands at column 1), clearing the rest of the row
// first so that no progress text is left on it, and returns the line's length in columns. No
// line end is written. `p` is the 1-based position of the match of `query`.
size_t WriteNameResultLine(Console& console, const PlaceRecord& place, size_t p,
                           std::string_view query);
size_t WriteCodeResultLine(Console& console, const PlaceRecord& place, std::string_view codeText,
                           size_t p, std::string_view query);

}  // namespace norv

#endif  // NORV_REPORT_RESULT_LINES_H_
