// Short lists of words written as one text each, "KEY=VALUE|KEY|...": a few bytes a word, where
// a table of pairs of views would take 32.
#ifndef NORV_ANSWERS_WORD_LISTS_H_
#define NORV_ANSWERS_WORD_LISTS_H_

#include <string_view>

#include "text/text_forms.h"

namespace norv {

// The value of `key` in `list` (the key itself where it has none), or an empty view.
inline std::string_view LookUp(std::string_view list, std::string_view key) {
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find('|', at);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view entry = Slice(list, at, end - at);
    const size_t equals = entry.find('=');
    if (Slice(entry, 0, equals) == key)
      return equals == std::string_view::npos ? entry : Slice(entry, equals + 1);
    at = end + 1;
  }
  return {};
}

}  // namespace norv

#endif  // NORV_ANSWERS_WORD_LISTS_H_
