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
  if (console_.IsInteractive()) console_.Kept().Restart();
  rowsOnPage_ = 0;
  lineCount_ = shown_ = 0;
  pageStart_ = 0;
  moved_ = false;
}

bool Reporter::FollowWindow() {
  return console_.FollowWindowSize();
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
  // leave it before its prompt. It is no part of the page's lines.
  const size_t width = console_.WindowColumns() > 1 ? console_.WindowColumns() - 1u : 1u;
  const bool keeping = console_.Kept().SetKeeping(false);
  console_.ClearToLineEnd();
  console_.WriteText(std::string_view(text, std::min(length, width)));
  console_.MoveCursor(1, console_.CursorRow());
  console_.Kept().SetKeeping(keeping);
}

uint32_t Reporter::RowsOfLines(size_t count) const {
  uint32_t rows = 0;
  for (size_t i = 0; i < count; ++i)
    rows += uint32_t(LineRows(lines_[i].columns, console_.WindowColumns()));
  return rows;
}

bool Reporter::PageIsFull() const {
  // The page ends here unless one more line, at its widest, would still fit with the prompt
  // after it; and before the copy of its lines runs out of room.
  const size_t rows = size_t(console_.WindowBottomRow()) + 1;
  return rowsOnPage_ + RowsToCursor(longestLine_ + PagingPrompt.size(), console_.WindowColumns()) >
             rows ||
         lineCount_ == MostPageLines;
}

void Reporter::AwaitSpaceOrEsc() {
  console_.Flush();
  do {
    // WaitKey's wait, with a look at the window between its idle calls.
    while (!console_.KeyAvailable()) {
      console_.Idle();
      if (FollowWindow()) DrawPageAgain();
    }
    lastKey_ = WaitKey(console_);
  } while (lastKey_ != EscKey && lastKey_ != SpaceKey);
  if (FollowWindow()) DrawPageAgain();
}

void Reporter::Prompt() {
  if (moved_) {
    DrawPageAgain();
  } else {
    DrawPrompt();
  }
  AwaitSpaceOrEsc();
  ErasePrompt();
}

void Reporter::DrawPrompt() {
  const bool keeping = console_.Kept().SetKeeping(false);
  console_.MarkPromptStart();
  console_.WriteText(PagingPrompt);
  console_.Kept().SetKeeping(keeping);
  console_.Flush();
}

void Reporter::DrawPageAgain() {
  moved_ = false;
  const size_t width = console_.WindowColumns();
  const size_t rows = size_t(console_.WindowBottomRow()) + 1;
  // From the page's first line, as many as fit with the prompt after the last (always one).
  size_t count = 0;
  uint32_t used = 0;
  while (count < lineCount_ &&
         (count == 0 ||
          used + RowsToCursor(lines_[count].columns + PagingPrompt.size(), width) <= rows)) {
    used += uint32_t(LineRows(lines_[count].columns, width));
    ++count;
  }
  console_.ClearWindow();
  shown_ = 0;
  rowsOnPage_ = 0;
  while (shown_ < count) ShowNextLine();
  DrawPrompt();
}

void Reporter::ShowNextLine() {
  // A line that ends in the last column (and a prompt erased at the start of a row) has the
  // cursor at the start of the next row already.
  if (shown_ > 0 && (console_.CursorColumn() != 1 || lines_[shown_ - 1].columns == 0))
    console_.NewLine();
  const size_t from = shown_ == 0 ? pageStart_ : lines_[shown_ - 1].end;
  console_.Kept().Draw(console_, from, lines_[shown_].end);
  rowsOnPage_ += uint32_t(LineRows(lines_[shown_].columns, console_.WindowColumns()));
  ++shown_;
}

void Reporter::TurnPage() {
  const PageLine last = lines_[shown_ - 1];
  if (shown_ == lineCount_) {
    // Nothing waits: the copy starts afresh with the next page.
    console_.Kept().Restart();
    pageStart_ = 0;
  } else {
    // The lines left begin the page, where the copy holds them.
    std::copy(lines_ + shown_, lines_ + lineCount_, lines_);
    pageStart_ = last.end;
  }
  lineCount_ -= shown_;
  shown_ = 0;
  rowsOnPage_ = 0;
  // The next line begins below the last one shown, as ShowNextLine would have it.
  if (lineCount_ > 0 && (console_.CursorColumn() != 1 || last.columns == 0)) console_.NewLine();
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
  if (FollowWindow()) {
    moved_ = true;
    rowsOnPage_ = RowsOfLines(shown_);
  }
  longestLine_ = std::max(longestLine_, lineColumns);
  lines_[lineCount_++] = PageLine{console_.Kept().Size(), lineColumns};
  rowsOnPage_ += uint32_t(LineRows(lineColumns, console_.WindowColumns()));
  shown_ = lineCount_;
  for (;;) {
    if (shown_ > 0 && PageIsFull()) {
      Prompt();
      if (lastKey_ == EscKey) break;
      TurnPage();
    }
    if (shown_ == lineCount_) break;
    ShowNextLine();
  }
  // A line that ends in the last column (and a prompt erased at the start of a row) has the
  // cursor at the start of the next row already.
  if (console_.CursorColumn() != 1 || lineColumns == 0) console_.NewLine();
  return lastKey_ != EscKey;
}

}  // namespace norv
