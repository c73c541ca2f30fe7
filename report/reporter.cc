#include "report/reporter.h"

#include <algorithm>
#include <cmath>

#include "console/keyboard_wait.h"

namespace norv {

namespace {

// Rows from the first row of a text of `columns` characters written from column 1 to the
// cursor's row after it, on a window `width` columns wide: a character drawn in the last column
// sends the cursor on to the next row.
size_t RowsToCursor(size_t columns, size_t width) {
  return columns / width + 1;
}

// Rows that a line takes with its line end: the next line starts right below its last row, and
// a line that ends in the last column has already sent the cursor there.
size_t LineRows(size_t columns, size_t width) {
  return columns == 0 ? 1 : (columns + width - 1) / width;
}

}  // namespace

int ProgressPercent(uint16_t finished, uint16_t blockSize, uint32_t totalBytes) {
  uint32_t done = uint32_t(finished) * blockSize;
  return int(std::lround(double(done) / double(totalBytes) * 100.0));
}

void Reporter::StartPaging() {
  console_.FollowWindowSize();
  rowsOnPage_ = 0;
}

bool Reporter::FollowWindow() {
  const uint8_t columns = console_.WindowColumns();
  console_.FollowWindowSize();
  return console_.WindowColumns() != columns;
}

void Reporter::ShowProgress(uint16_t finished) {
  if (!console_.IsInteractive()) return;
  console_.SettleKeys();
  while (console_.KeyAvailable()) lastKey_ = console_.ReadKeyCode();

  int percent = ProgressPercent(finished, data_.blockSize, data_.TotalBytes());
  char field[3] = {' ', ' ', '\0'};
  field[1] = char('0' + percent % 10);
  if (percent >= 10) field[0] = char('0' + percent / 10 % 10);

  char text[ProgressLength];
  size_t length = 0;
  for (std::string_view piece : {ProgressStart, std::string_view(field, 2), ProgressEnd}) {
    for (char c : piece) text[length++] = c;
  }
  // The text stands alone on its row, cut short of the last column on a narrow window, and the
  // cursor goes back to its start without a line end: a line end on the bottom row would
  // scroll the window a row ahead of the result lines, and the first line of a page would
  // leave it before its prompt.
  const size_t width = console_.WindowColumns() > 1 ? console_.WindowColumns() - 1u : 1u;
  console_.ClearToLineEnd();
  console_.WriteText(std::string_view(text, std::min(length, width)));
  console_.MoveCursor(1, console_.CursorRow());
}

void Reporter::AwaitSpaceOrEsc() {
  console_.Flush();
  do {
    // WaitKey's wait, with a look at the window between its idle calls.
    while (!console_.KeyAvailable()) {
      console_.Idle();
      if (FollowWindow()) DrawPromptAgain();
    }
    lastKey_ = WaitKey(console_);
  } while (lastKey_ != EscKey && lastKey_ != SpaceKey);
  if (FollowWindow()) DrawPromptAgain();
}

void Reporter::Prompt(size_t lineColumns) {
  beforePrompt_ = console_.CursorColumn() == 1 ? 0 : lineColumns;
  console_.MarkPromptStart();
  console_.WriteText(PagingPrompt);
  AwaitSpaceOrEsc();
  ErasePrompt();
}

void Reporter::DrawPromptAgain() {
  // The text of the prompt's line now stands as the window wraps it at its new width, with the
  // cursor after the prompt's last character: the prompt begins `up` rows above the cursor.
  const size_t width = console_.WindowColumns();
  const size_t end = beforePrompt_ + PagingPrompt.size();
  const size_t up =
      std::min<size_t>((end - 1) / width - beforePrompt_ / width, console_.CursorRow() - 1u);
  const uint8_t startRow = uint8_t(console_.CursorRow() - up);
  const uint8_t startColumn = uint8_t(beforePrompt_ % width + 1);
  ClearRows(startColumn, startRow, console_.CursorRow());
  console_.MarkPromptStart();
  console_.WriteText(PagingPrompt);
  console_.Flush();
}

void Reporter::ErasePrompt() {
  // The cells of the window in reading order: the prompt's first is PagingPrompt.size() before
  // the cursor's (a scroll has moved the prompt and the cursor alike).
  const int width = console_.WindowColumns();
  const int cursor = (console_.CursorRow() - 1) * width + console_.CursorColumn() - 1;
  const int start = std::max(0, cursor - int(PagingPrompt.size()));
  const uint8_t startRow = uint8_t(start / width + 1);
  const uint8_t startColumn = uint8_t(start % width + 1);
  const uint8_t lastRow = uint8_t((cursor - 1) / width + 1);
  // Cleared rather than written over with blanks: the row then holds the result line alone,
  // without a trailing blank where the prompt began.
  ClearRows(startColumn, startRow, lastRow);
}

void Reporter::ClearRows(uint8_t startColumn, uint8_t startRow, uint8_t lastRow) {
  for (uint8_t row = lastRow; row > startRow; --row) {
    console_.MoveCursor(1, row);
    console_.ClearToLineEnd();
  }
  console_.MoveCursor(startColumn, startRow);
  console_.ClearToLineEnd();
}

bool Reporter::EndResultLine(size_t lineColumns) {
  if (!console_.IsInteractive()) {
    console_.NewLine();
    return true;
  }
  FollowWindow();
  const size_t width = console_.WindowColumns();
  const size_t rows = size_t(console_.WindowBottomRow()) + 1;
  longestLine_ = std::max(longestLine_, lineColumns);
  rowsOnPage_ += uint32_t(LineRows(lineColumns, width));
  // The page ends here unless one more line, at its widest, would still fit with the prompt
  // after it.
  if (rowsOnPage_ + RowsToCursor(longestLine_ + PagingPrompt.size(), width) > rows) {
    Prompt(lineColumns);
    rowsOnPage_ = 0;
  }
  // A line that ends in the last column (and a prompt erased at the start of a row) has the
  // cursor at the start of the next row already.
  if (console_.CursorColumn() != 1 || lineColumns == 0) console_.NewLine();
  return lastKey_ != EscKey;
}

}  // namespace norv
