// Choosing the console on Windows: the Windows console when standard output is one, otherwise
// (a pipe, a file) the plain console.
#include <windows.h>

#include "console/plain/plain_console.h"
#include "console/start_console.h"
#include "console/windows/windows_console.h"

namespace norv {

std::unique_ptr<Console> StartConsole() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output != INVALID_HANDLE_VALUE && output != nullptr && GetConsoleMode(output, &mode)) {
    // Keys come from the console itself, whatever standard input is.
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input != INVALID_HANDLE_VALUE) return std::make_unique<WindowsConsole>(output, input);
  }
  return std::make_unique<PlainConsole>();
}

std::unique_ptr<Console> StartPlainConsole() {
  // GetConsoleMode, not _isatty, which takes the NUL device for a terminal too.
  DWORD mode = 0;
  const bool typed = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  return std::make_unique<PlainConsole>(1, 2, typed);
}

}  // namespace norv
