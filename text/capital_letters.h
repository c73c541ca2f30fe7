// The capital letters of a query's words: a to z, and the letters of Latin-1 in UTF-8 (é as
// É), whose capitals take two bytes as they do, so that a word keeps its length. Any other byte
// stays as it is.
#ifndef NORV_TEXT_CAPITAL_LETTERS_H_
#define NORV_TEXT_CAPITAL_LETTERS_H_

#include <string_view>

#include "text/text_forms.h"

namespace norv {

// Appends `word` in capitals to `text`, as much of it as fits.
void AppendCapitals(WorkText& text, std::string_view word);

}  // namespace norv

#endif  // NORV_TEXT_CAPITAL_LETTERS_H_
