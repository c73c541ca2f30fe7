/*
 * Scripts a user at the in-memory console: the line-end and idle calls look up the keys and
 * resizes listed for that moment and apply them before passing on to ScreenConsole. The first idle
 * after a prompt starts also records the window.
 */
#include "tests/support/watched_screen.h"

#include <cstdio>

namespace norv {

std::string PlaceLine(int n) {
  char line[64];
  std::snprintf(line, sizeof line, "PLACE %03d....................... NSW  %04d", n, 1000 + n);
  return line;
}

std::string ScreenCells(const std::vector<std::string>& rows, size_t width) {
  std::string cells;
  for (std::string row : rows) {
    // Cuts a longer row too, so row r (from 0) starts at r * width.
    row.resize(width, ' ');
    cells += row;
  }
  return cells;
}

void WatchedScreen::TypeAfterLine(int line, const Keys& keys) {
  if (line == 0) {
    Type(keys);
  } else {
    afterLine_.push_back({line, keys});
  }
}

void WatchedScreen::NewLine() {
  int n;
  // Read before the base call ends the line, while the cursor is still on it; "PLACE 007" gives 7.
  if (std::sscanf(RowText(CursorRow()).c_str(), "PLACE %d", &n) == 1) {
    for (const Event& event : afterLine_)
      if (event.when == n) Type(event.keys);
    // Once: a line drawn again ends again.
    for (Resize& resize : afterLineResizes_) {
      if (resize.when != n) continue;
      ResizeWindow(resize.columns, resize.rows, Polls());
      resize.when = 0;
    }
  }
  ScreenConsole::NewLine();
}

void WatchedScreen::Idle() {
  // Idling again at the same prompt records and types nothing more.
  if (promptPending_) {
    promptPending_ = false;
    // Stored first, so the size is this prompt's 1-based number and the copy predates its resizes.
    waits.push_back(Rows());
    for (const Event& event : atPrompt_)
      if (event.when == int(waits.size())) Type(event.keys);
    for (const Resize& resize : atPromptResizes_)
      if (resize.when == int(waits.size())) ResizeWindow(resize.columns, resize.rows, Polls());
  }
  ScreenConsole::Idle();
}

std::vector<std::string> WatchedScreen::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= WindowBottomRow() + 1; ++row) rows.push_back(RowText(uint8_t(row)));
  return rows;
}

void WatchedScreen::Type(const Keys& keys) {
  for (int key : keys) {
    // -72 goes in as an extended key with second code 72.
    if (key < 0) {
      TypeExtendedKey(uint8_t(-key), Polls());
    } else {
      TypeKey(uint8_t(key), Polls());
    }
  }
}

}  // namespace norv
