// The result lines that the tests expect, written from a place's fields as the list holds them.
#ifndef NORV_TESTS_SUPPORT_EXPECTED_LINES_H_
#define NORV_TESTS_SUPPORT_EXPECTED_LINES_H_

#include <string>

namespace norv::testing {

// A name search's result line: the name and its dots to 32 columns, the state, the postcode.
inline std::string N(const std::string& name, const std::string& state, const std::string& code) {
  std::string line = name;
  if (line.size() < 32) line += std::string(32 - line.size(), '.');
  return line + " " + (state.size() == 2 ? " " : "") + state + "  " + code;
}

// A postcode search's result line.
inline std::string C(const std::string& code, const std::string& name, const std::string& state) {
  std::string line = code + ": " + name;
  if (name.size() < 32) line += std::string(32 - name.size(), '.');
  return line + " " + (state.size() == 2 ? " " : "") + state;
}

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_EXPECTED_LINES_H_
