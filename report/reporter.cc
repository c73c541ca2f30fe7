#include "report/reporter.h"

#include <algorithm>
#include <cmath>

#include "console/keyboard_wait.h"

namespace norv {

namespace {

// The longest result line: a name of MaxNameLength characters with its state and postcode.
constexpr size_t LongestResultLine = 50;
// After the prompt is answered the cursor steps back over all of it but its first blank,
// which stays on the row.
constexpr uint8_t PromptBackStep = 23;

}  // namespace

int ProgressPercent(uint16_t finished, uint16_t blockSize, uint32_t totalBytes) {
  uint32_t done = uint32_t(finished) * blockSize;
  return int(std::lround(double(done) / double(totalBytes) * 100.0));
}

void Reporter::StartPaging() {
  console_.FollowWindowSize();
  pageRows_ = uint8_t(console_.WindowBottomRow() + 1);
  linesOnPage_ = 0;
}

void Reporter::FollowWindow() {
  console_.FollowWindowSize();
  pageRows_ = uint8_t(console_.WindowBottomRow() + 1);
}

void Reporter::ShowProgress(uint16_t finished) {
  if (!console_.IsInteractive()) return;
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
  // The text stays on its own row, cut short of the last column on a narrow window, and the
  // cursor goes back to its start without a line end: a line end on the bottom row would
  // scroll the window a row ahead of the result lines, and the first line of a page would
  // leave it before its prompt.
  const size_t width = console_.WindowColumns() > 1 ? console_.WindowColumns() - 1u : 1u;
  console_.WriteText(std::string_view(text, std::min(length, width)));
  console_.MoveCursor(1, console_.CursorRow());
}

void Reporter::AwaitSpaceOrEsc() {
  console_.Flush();
  do {
    lastKey_ = WaitKey(console_);
  } while (lastKey_ != EscKey && lastKey_ != SpaceKey);
}

// The prompt follows the result line on its row; once answered, all of it but its first blank
// is cleared again, so the row shows the result line as before.
void Reporter::PromptAfterLine() {
  console_.MarkPromptStart();
  console_.WriteText(PagingPrompt);
  const uint8_t promptSecond = uint8_t(console_.CursorColumn() - PromptBackStep);
  AwaitSpaceOrEsc();
  // A window made narrower meanwhile has cut the row: what is left of the prompt, if anything,
  // is erased.
  FollowWindow();
  if (promptSecond <= console_.WindowColumns()) {
    console_.MoveCursor(promptSecond, console_.CursorRow());
    console_.ClearToLineEnd();
  }
}

// On a window too narrow for a result line and the prompt side by side, the prompt takes a
// row of its own below the page, cut to fit so that it never wraps, and leaves a blank row
// for the next result line.
void Reporter::PromptOnOwnRow() {
  size_t width = console_.WindowColumns() > 1 ? console_.WindowColumns() - 1u : 1u;
  console_.MarkPromptStart();
  console_.WriteText(PagingPrompt.substr(0, width));
  AwaitSpaceOrEsc();
  FollowWindow();
  console_.MoveCursor(1, console_.CursorRow());
  console_.ClearToLineEnd();
}

bool Reporter::EndResultLine(size_t lineColumns) {
  if (!console_.IsInteractive()) {
    console_.NewLine();
    return lastKey_ != EscKey;
  }
  FollowWindow();
  if (console_.WindowColumns() >= PromptRowWidth) {
    // At least: a window made smaller during a page may already hold fewer rows than the page
    // has lines.
    if (++linesOnPage_ >= pageRows_) {
      PromptAfterLine();
      linesOnPage_ = 0;
    }
    console_.NewLine();
  } else {
    // Paging counts rows here: a line may wrap, and no line of a page may leave the window
    // before the prompt has been shown.
    const size_t width = console_.WindowColumns();
    const size_t rows = lineColumns == 0 ? 1 : (lineColumns + width - 1) / width;
    const size_t mostRowsOfALine = (LongestResultLine + width - 1) / width;
    linesOnPage_ += uint32_t(rows);
    // A line that ends in the last column has already sent the cursor on to the next row.
    if (lineColumns == 0 || lineColumns % width != 0) console_.NewLine();
    if (linesOnPage_ + mostRowsOfALine + 1 > pageRows_) {
      PromptOnOwnRow();
      linesOnPage_ = 0;
    }
  }
  return lastKey_ != EscKey;
}

}  // namespace norv
