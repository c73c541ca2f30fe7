// The paging prompt as the whole-program tests look for it on a screen: the reporter's own text,
// and the pieces of it that a test finds where the prompt may be cut (wrapped by a narrow
// window, or erased) or joined to the line before it.
#ifndef NORV_TESTS_PAGING_PROMPT_H_
#define NORV_TESTS_PAGING_PROMPT_H_

#include <cctype>
#include <string>

#include "report/reporter.h"

namespace norv::testing {

// "  (Space = more, or Esc)": the blanks that part it from the page's last line, and its text.
inline const std::string Prompt(PagingPrompt);
// "(Space = more, or Esc)", where the blanks may be cut off or taken for the line's.
inline const std::string PromptText = Prompt.substr(Prompt.find('('));
// "  (Space": its start, up to the end of its first word.
inline const std::string PromptStart = Prompt.substr(0, Prompt.find(' ', Prompt.find('(')));

// The run of the prompt's letters from `from` on.
inline std::string PromptLetters(size_t from) {
  size_t end = from;
  while (end < Prompt.size() && std::isalpha(static_cast<unsigned char>(Prompt[end]))) ++end;
  return Prompt.substr(from, end - from);
}
// Its first word and its last, "Space" and "Esc". No result line holds either (place names are
// in capitals), so a screen without them shows no piece of a prompt's start or end.
inline const std::string PromptFirstWord = PromptLetters(Prompt.find('(') + 1);
inline const std::string PromptLastWord = PromptLetters(Prompt.rfind(' ') + 1);

}  // namespace norv::testing

#endif  // NORV_TESTS_PAGING_PROMPT_H_
