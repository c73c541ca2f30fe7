// Keeping the user informed and in control while the places are scanned: the progress line at
// each block entry, and paging of result lines with a Space/Esc prompt after every screenful.
//
// Keys are read only here: the waiting ones are drained at each block entry (so that an Esc
// typed during the scan is noticed), and the prompt reads them with WaitKey. An Esc from either
// place ends the run right after the current result line.
//
// Paging keeps one rule: no result line leaves the window before the user has seen it at a
// prompt. It counts the rows that lines take at the window's width (a line wider than the
// window wraps onto the rows below), and the prompt follows the page's last line on its row,
// wrapping as text does. A page ends at the line after which one more line, as wide as a result
// line can be, and the prompt behind it would no longer fit.
//
// The window's size is followed from one result line to the next and while the prompt waits.
// Once the screen may no longer be as the page drew it (the window was resized, or the program
// continued after a stop, console.h's FollowWindowSize), what the terminal did with its rows is
// never relied on: the page is drawn again from the console's own copy of its lines (KeptText),
// on a cleared window, from its first line, as many lines as fit with the prompt after the last
// one, then the prompt. That happens at a prompt when it comes, and at once for a prompt that
// waits; a size that changes before the prompt is drawn thus counts for the page being filled.
// The lines that no longer fit are not lost: they begin the next page, after Space. The
// progress line never scrolls the window (no line end), and the prompt is marked as such on
// the console, so that an end by signal erases it.
#ifndef NORV_REPORT_REPORTER_H_
#define NORV_REPORT_REPORTER_H_

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "placestore/place_reader.h"

namespace norv {

inline constexpr uint8_t EscKey = 27;
inline constexpr uint8_t SpaceKey = 32;
inline constexpr std::string_view ProgressStart = "Searching (";
inline constexpr std::string_view ProgressEnd = "%)";
inline constexpr std::string_view PagingPrompt = "  (Space = more, or Esc)";
// "Searching (", two columns of percentage, "%)".
inline constexpr size_t ProgressLength = ProgressStart.size() + 2 + ProgressEnd.size();

// The percentage shown on entering a block: `finished` blocks of `blockSize` bytes out of
// `totalBytes`, rounded to the nearest whole number.
int ProgressPercent(uint16_t finished, uint16_t blockSize, uint32_t totalBytes);

class Reporter : public BlockListener {
 public:
  // `longestLine`: the most columns a result line can take, which the writer of the lines
  // knows; each page keeps room for one more line that wide.
  Reporter(Console& console, const PlaceData& data, size_t longestLine)
      : console_(console), data_(data), longestLine_(longestLine) {}

  // Once per run, before the scan: the page is empty.
  void StartPaging();

  // The place store's block listener: drains the keyboard into the last key and shows
  // "Searching (NN%)" on the cursor's row, with the cursor left on its first character and
  // no line end (so that it never scrolls the window).
  void ShowProgress(uint16_t finished);
  void BlockEntered(uint16_t finished) override { ShowProgress(finished); }

  // Ends a result line of `lineColumns` characters that has just been written from column 1
  // (no line end yet). When the line fills a page it shows the prompt and waits for Space or
  // Esc. Returns whether the listing goes on: false when the last key read is Esc, and the run
  // is to end right here.
  [[nodiscard]] bool EndResultLine(size_t lineColumns);

 private:
  static constexpr size_t MostPageLines = 256;
  struct PageLine {
    size_t end;      // where it ends in the console's copy of the page's text
    size_t columns;  // its width in characters
  };

  // Takes the window's size anew; true when the screen may no longer be as drawn.
  bool FollowWindow();
  bool PageIsFull() const;
  // Rows that the page's first `count` lines take at the window's width.
  uint32_t RowsOfLines(size_t count) const;
  // The prompt after the page's last line shown (or the page drawn again first), the wait, and
  // the prompt erased with the cursor at its start.
  void Prompt();
  void DrawPrompt();
  void AwaitSpaceOrEsc();
  // Clears the window and draws the page's lines that fit, from its first, and the prompt.
  void DrawPageAgain();
  // The lines shown go; those left begin the new page.
  void TurnPage();
  // Draws the next line that has not been shown yet from the copy, below the last one.
  void ShowNextLine();
  // Erases the prompt, which ends at the cursor, and leaves the cursor where it began.
  void ErasePrompt();
  // Clears rows lastRow up to startRow + 1 whole, then startRow from startColumn, and leaves the
  // cursor at (startColumn, startRow).
  void ClearRows(uint8_t startColumn, uint8_t startRow, uint8_t lastRow);

  Console& console_;
  const PlaceData& data_;
  size_t longestLine_;
  uint8_t lastKey_ = 0;
  // The page's lines: the first `shown_` are on the screen, the rest wait for the next page.
  PageLine lines_[MostPageLines];
  size_t lineCount_ = 0;
  size_t shown_ = 0;
  size_t pageStart_ = 0;  // where the page's first line begins in the copy
  // Rows that the shown lines take, since the start of the run or the last prompt.
  uint32_t rowsOnPage_ = 0;
  // The screen may no longer be as the page drew it: the next prompt draws the page again.
  bool moved_ = false;
};

}  // namespace norv

#endif  // NORV_REPORT_REPORTER_H_
