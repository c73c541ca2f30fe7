// norv: look up Australian places by name or postcode.
#ifndef _WIN32
#include <signal.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>
#endif

#include "console/adapter_probe.h"
#include "console/start_console.h"
#include "driver/driver.h"
#include "driver/usage.h"

// The program's own terminate handler. libstdc++'s default one names the type of the exception
// that escaped, and so links the whole C++ demangler into a static program (about 50 kB).
// Defining the handler under the library's name keeps the library's out of the link; a run
// that ends here is a fault in norv, so a short message and an abort are all it needs.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::fputs("norv: internal error\n", stderr);
  std::abort();
}
}  // namespace __gnu_cxx

#ifdef _WIN32
// The C runtime would expand a "*" on the command line into the names of the files in the
// current folder before main; norv takes its words as typed, so that `norv *` exports.
extern "C" {
int _dowildcard = 0;
}
#endif

namespace {

// The run, with the words after the program's name, in UTF-8.
int RunWords(std::span<const char* const> words) {
#ifndef _WIN32
  // A file-size limit (ulimit -f) would end the process at the first write past it, without a
  // word and with half a file: ignored, that write fails with EFBIG, which the export and the
  // plain output report as they do a full disk.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, nullptr);
#endif
  // A list of queries answers in CSV, for other programs to read, whatever standard output is.
  std::unique_ptr<norv::Console> console = norv::ChooseOption(words) == norv::ProgramOption::Csv
                                               ? norv::StartPlainConsole()
                                               : norv::StartConsole();
  norv::ProbeAdapter(*console);
  const int status = norv::RunNorv(words, *console);
  // Where nobody looks (a pipe, a file), RunNorv has written out everything and there is
  // nothing to put back: no terminal mode, and signal handlers that end with the process. So
  // the process ends here, without the destructors and exit handlers that would only put back
  // the handlers and give back the memory: five system calls fewer for every piped run. A
  // terminal's console is destroyed as usual, which puts the terminal back as it was.
  if (!console->IsInteractive()) std::_Exit(status);
  return status;
}

}  // namespace

#ifdef _WIN32
// Windows keeps the command line in UTF-16, and hands main's argv the ANSI code page's form of
// it, in which an accent or a curly apostrophe that the code page lacks is already lost. So
// norv starts at wmain (linked with -municode), whose words the C runtime takes from the
// UTF-16 line with main's rules, and reads them as UTF-8, as on every other system; the
// consoles turn the text back into what the console shows.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(size_t(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) {
      WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, word.data(), size, nullptr, nullptr);
    }
    words.push_back(std::move(word));
  }
  std::vector<const char*> pointers;
  for (const std::string& word : words) pointers.push_back(word.c_str());
  return RunWords(pointers);
}
#else
int main(int argc, char** argv) {
  return RunWords({argv + 1, size_t(argc > 0 ? argc - 1 : 0)});
}
#endif
