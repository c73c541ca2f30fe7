// Text for a pipe or a file on Windows: the program's UTF-8 in the code page of the console the
// process belongs to (GetConsoleOutputCP, which chcp sets), or in the system's ANSI code page
// when there is no console, as programs there write text (`norv Mérimbula > out.txt` in cmd
// under chcp 850 gives the not-found line as 850 has it). A character that the code page lacks
// becomes the nearest it has, as Windows maps it (a curly apostrophe as '), else "?".
// Elsewhere the text goes out as UTF-8, as it is.
#ifndef NORV_CONSOLE_PLAIN_OUTPUT_CODE_PAGE_H_
#define NORV_CONSOLE_PLAIN_OUTPUT_CODE_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace norv {

// Appends `text` in the output code page to `out` and returns how many of its bytes it took:
// all of them but a UTF-8 character cut short at the end, which waits for the rest of it.
size_t AppendInOutputCodePage(std::string_view text, std::string& out);

}  // namespace norv

#endif  // NORV_CONSOLE_PLAIN_OUTPUT_CODE_PAGE_H_
