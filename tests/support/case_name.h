// Names of parameterised tests' cases, made from what the case is about, the same on every run
// (GoogleTest's own name is the case's index). GoogleTest takes only letters, digits and '_' in
// a name.
#ifndef NORV_TESTS_SUPPORT_CASE_NAME_H_
#define NORV_TESTS_SUPPORT_CASE_NAME_H_

#include <string>
#include <string_view>

namespace norv::testing {

inline bool LetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// From the words that describe the case, every other character made '_': "a state of 9" gives
// "a_state_of_9".
inline std::string CaseName(std::string_view words) {
  std::string name(words);
  for (char& c : name) {
    if (!LetterOrDigit(c)) c = '_';
  }
  return name;
}

// From bytes, each one kept apart: letters and digits as they are, any other byte as '_' and
// its two hex digits, so that no two byte strings share a name ("\x1b[A" gives "_1B_5BA").
inline std::string BytesName(std::string_view bytes) {
  if (bytes.empty()) return "none";
  std::string name;
  for (char c : bytes) {
    if (LetterOrDigit(c)) {
      name += c;
    } else {
      const unsigned byte = static_cast<unsigned char>(c);
      name += '_';
      name += "0123456789ABCDEF"[byte >> 4];
      name += "0123456789ABCDEF"[byte & 15];
    }
  }
  return name;
}

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_CASE_NAME_H_
