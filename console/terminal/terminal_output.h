// The bytes on their way to the terminal: collected in a fixed buffer and written out when it
// is full or when Flush is called, so that drawing a line costs one write(2), not one per piece,
// and nothing is allocated while drawing.
#ifndef NORV_CONSOLE_TERMINAL_TERMINAL_OUTPUT_H_
#define NORV_CONSOLE_TERMINAL_TERMINAL_OUTPUT_H_

#include <cstddef>
#include <string_view>

namespace norv {

// A control sequence with one number: ESC [ number final, into `sequence`; returns its length.
inline constexpr size_t CsiMostBytes = 2 + 10 + 1;
size_t FormatCsi(unsigned number, char final, char (&sequence)[CsiMostBytes]);

class TerminalOutput {
 public:
  explicit TerminalOutput(int fd) : fd_(fd) {}
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  void Append(std::string_view bytes);
  // A control sequence with one decimal parameter: ESC [ number final.
  void AppendCsi(unsigned number, char final);
  // Writes everything collected. When the terminal refuses it (EIO after a hang-up, for
  // instance) the process ends at once with BreakExitStatus, nothing more written
  // (EndAfterFailedWrite, terminal_mode.h).
  void Flush();

 private:
  int fd_;
  size_t used_ = 0;
  char buffer_[4096];
};

}  // namespace norv

#endif  // NORV_CONSOLE_TERMINAL_TERMINAL_OUTPUT_H_
