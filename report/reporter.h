// Keeping the user informed and in control while the places are scanned: the progress line at
// each block entry, and paging of result lines with a Space/Esc prompt after every screenful.
//
// Keys are read only here: the waiting ones are drained at each block entry (so that an Esc
// typed during the scan is noticed), and the prompt reads them with WaitKey. An Esc from either
// place ends the run right after the current result line.
//
// Paging keeps one rule: no result line leaves the window before the user has seen it at a
// prompt. A page is as many rows as the window has, counted in rows where lines wrap (a window
// narrower than PromptRowWidth); the window's size is followed from one result line or prompt
// to the next, so a window resized at a prompt pages by its new size. The progress line never
// scrolls the window (no line end), and the prompt is marked as such on the console, so that
// an end by signal erases it.
//
// On a console that nobody looks at (a pipe, a file) there is no progress line and no prompt.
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
inline constexpr size_t ProgressLength = 15;
// From this width on, the longest result line (50 columns) and the prompt after it fit on one
// row without reaching the last column, where the cursor would move on to the next row.
inline constexpr uint8_t PromptRowWidth = 75;

// The percentage shown on entering a block: `finished` blocks of `blockSize` bytes out of
// `totalBytes`, rounded to the nearest whole number.
int ProgressPercent(uint16_t finished, uint16_t blockSize, uint32_t totalBytes);

class Reporter : public BlockListener {
 public:
  Reporter(Console& console, const PlaceData& data) : console_(console), data_(data) {}

  // Once per run, before the scan: a page is as long as the window is high. The window is
  // followed: a new size counts from the next result line or prompt on.
  void StartPaging();

  // The place store's block listener: drains the keyboard into LastKey and shows
  // "Searching (NN%)" on the cursor's row, with the cursor left on its first character and
  // no line end (so that it never scrolls the window).
  void ShowProgress(uint16_t finished);
  void BlockEntered(uint16_t finished) override { ShowProgress(finished); }

  // Ends a result line of `lineColumns` characters that has just been written (no line end
  // yet). When the line fills a page it shows the prompt and waits for Space or Esc. Returns
  // whether the listing goes on: false when the last key read is Esc, and the run is to end
  // right here.
  [[nodiscard]] bool EndResultLine(size_t lineColumns);

  uint8_t LastKey() const { return lastKey_; }
  uint8_t PageRows() const { return pageRows_; }

 private:
  // The window's size, which may have changed since the last result line or prompt.
  void FollowWindow();
  void AwaitSpaceOrEsc();
  void PromptAfterLine();
  void PromptOnOwnRow();

  Console& console_;
  const PlaceData& data_;
  uint8_t lastKey_ = 0;
  uint8_t pageRows_ = 0;
  // Result lines (rows, on a narrow window) since the start of the run or the last prompt.
  uint32_t linesOnPage_ = 0;
};

}  // namespace norv

#endif  // NORV_REPORT_REPORTER_H_
