// The C library's report of a failed assertion, for the static program. glibc's own formats
// its message through gettext and printf, which brings the message catalogues, the
// character-set conversions and the wide printf into a static program: 33 KB, measured on
// x86-64, of a program that must stay within 1,000,000 bytes, for a message that only a fault
// inside the C library itself would print (the program's own asserts are compiled out). This
// one writes the same line in plain bytes and ends the process as glibc's does, with abort.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void Put(const char* text) {
  (void)!write(STDERR_FILENO, text, std::strlen(text));
}

}  // namespace

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file,
                                           unsigned int line, const char* function) noexcept {
  char digits[11];
  size_t at = sizeof digits - 1;
  digits[at] = '\0';
  do {
    digits[--at] = char('0' + line % 10);
    line /= 10;
  } while (line != 0 && at > 0);
  Put("norv: ");
  Put(file);
  Put(":");
  Put(digits + at);
  Put(": ");
  Put(function);
  Put(": Assertion `");
  Put(assertion);
  Put("' failed.\n");
  std::abort();
}
