// A fuzz input as a command line: its bytes split at NUL bytes into words, with the pointers to
// them as a program's main gets its arguments.
#ifndef NORV_TESTS_FUZZ_FUZZ_ARGUMENTS_H_
#define NORV_TESTS_FUZZ_FUZZ_ARGUMENTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzArguments {
 public:
  FuzzArguments(const uint8_t* data, size_t size) : words_(1) {
    for (size_t i = 0; i < size; ++i) {
      if (data[i] == 0) {
        words_.emplace_back();
      } else {
        words_.back() += char(data[i]);
      }
    }
    for (const std::string& w : words_) args_.push_back(w.c_str());
  }

  const std::vector<const char*>& args() const { return args_; }

 private:
  std::vector<std::string> words_;
  std::vector<const char*> args_;
};

#endif  // NORV_TESTS_FUZZ_FUZZ_ARGUMENTS_H_
