// A terminal emulator's screen, for tests: libvterm in UTF-8 mode, fed the bytes a program wrote,
// read back as rows of text, cells and cursor. What the emulator itself sends back (answers to
// queries such as ESC [ 6 n) goes to the output callback given at construction.
//
// Rows and columns are 1-based.
#ifndef NORV_TESTS_SUPPORT_VTERM_SCREEN_H_
#define NORV_TESTS_SUPPORT_VTERM_SCREEN_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace norv::testing {

class VtermScreen {
 public:
  using Reply = void (*)(const char* bytes, size_t length, void* user);

  VtermScreen(int columns, int rows, Reply reply, void* user);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  // As a terminal window does when resized: rows cut to the new width, rows above the cursor
  // pushed out at the top when it gets lower.
  void Resize(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  std::string RowText(int row) const;  // trailing blanks trimmed
  // The row as a terminal copies it: up to its last cell that was written, a written blank
  // included; erased cells are not text.
  std::string CopiedRowText(int row) const;
  std::vector<std::string> Lines() const;
  bool IsBold(int column, int row) const;
  std::string HighlightedRow(int row) const;
  int ForegroundIndex(int column, int row) const;  // -1: the default colour
  int BackgroundIndex(int column, int row) const;
  std::pair<int, int> Cursor() const;  // column, row
  bool CursorVisible() const { return cursorVisible_; }
  bool PenIsDefault() const;

 private:
  friend struct VtermCallbacks;

  VTerm* vt_;
  VTermScreen* screen_;
  VTermState* state_;
  int columns_, rows_;
  bool cursorVisible_ = true;
};

}  // namespace norv::testing

#endif  // NORV_TESTS_SUPPORT_VTERM_SCREEN_H_
