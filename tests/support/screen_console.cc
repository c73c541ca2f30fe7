/*
 * Simulates a text screen and a scripted keyboard in memory, so that console code can run in a
 * test and its screen be read back cell by cell. Output goes from WriteText through Draw into the
 * cell grid, with LineFeed and ScrollUp moving down or shifting the rows. polls_ is the clock that
 * decides which scripted entries have arrived; KeyAvailable and ReadKeyCode advance it. TakeBreak
 * runs first in WriteText and NewLine and before ReadKeyCode takes a key, so a break surfaces
 * there as an exception, while a new window size takes effect only in FollowWindowSize.
 */
#include "tests/support/screen_console.h"

#include <algorithm>
#include <stdexcept>

namespace norv {

ScreenConsole::ScreenConsole(uint8_t columns, uint8_t rows) : columns_(columns), rows_(rows) {
  if (columns == 0 || rows == 0) throw std::invalid_argument("a window needs a cell");
  KeepIn(kept_);
  cells_.assign(static_cast<size_t>(columns) * rows, Cell{' ', DefaultAttribute});
}

// Rows lie one after another: in a 5 x 3 window, column 2 of row 3 is (3 - 1) * 5 + (2 - 1) = 11.
size_t ScreenConsole::CellIndex(uint8_t column, uint8_t row) const {
  if (column < 1 || column > columns_ || row < 1 || row > rows_) {
    throw std::out_of_range("cell outside the window");
  }
  return static_cast<size_t>(row - 1) * columns_ + (column - 1);
}

char ScreenConsole::CellChar(uint8_t column, uint8_t row) const {
  return cells_[CellIndex(column, row)].character;
}

uint8_t ScreenConsole::CellAttribute(uint8_t column, uint8_t row) const {
  return cells_[CellIndex(column, row)].attribute;
}

bool ScreenConsole::IsHighIntensity(uint8_t column, uint8_t row) const {
  return (CellAttribute(column, row) & HighIntensity) != 0;
}

std::string ScreenConsole::RowText(uint8_t row) const {
  const size_t start = CellIndex(1, row);
  std::string text;
  for (size_t i = 0; i < columns_; ++i) text += cells_[start + i].character;
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> ScreenConsole::Lines() const {
  std::vector<std::string> lines;
  // An int counter can pass rows_ even at 255, where a uint8_t would wrap to 0 and never end the
  // loop.
  for (int row = 1; row <= rows_; ++row) lines.push_back(RowText(static_cast<uint8_t>(row)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string ScreenConsole::HighlightedText(uint8_t row) const {
  const size_t start = CellIndex(1, row);
  const size_t length = RowText(row).size();
  std::string text;
  bool high = false;
  for (size_t i = 0; i < length; ++i) {
    const Cell& cell = cells_[start + i];
    const bool cellHigh = (cell.attribute & HighIntensity) != 0;
    if (cellHigh != high) text += cellHigh ? '[' : ']';
    high = cellHigh;
    text += cell.character;
  }
  if (high) text += ']';
  return text;
}

void ScreenConsole::TypeKey(uint8_t code, int arrivesAtPoll) {
  // Keys that arrive at the same poll keep the order they were typed in.
  const auto later =
      std::upper_bound(keys_.begin(), keys_.end(), arrivesAtPoll,
                       [](int poll, const ScriptedKey& key) { return poll < key.arrivesAtPoll; });
  keys_.insert(later, ScriptedKey{code, arrivesAtPoll});
}

void ScreenConsole::TypeKeys(std::string_view codes, int arrivesAtPoll) {
  for (char code : codes) TypeKey(static_cast<uint8_t>(code), arrivesAtPoll);
}

void ScreenConsole::TypeExtendedKey(uint8_t secondCode, int arrivesAtPoll) {
  TypeKey(0, arrivesAtPoll);
  TypeKey(secondCode, arrivesAtPoll);
}

void ScreenConsole::TypeBreak(int arrivesAtPoll) {
  breaks_.insert(std::upper_bound(breaks_.begin(), breaks_.end(), arrivesAtPoll), arrivesAtPoll);
}

// Resizes are queued in call order and only the front one is examined, so calls must come in
// rising order of atPoll.
void ScreenConsole::ResizeWindow(uint8_t columns, uint8_t rows, int atPoll) {
  if (columns < 1 || rows < 1) throw std::invalid_argument("a window of no cells");
  resizes_.push_back(ScriptedResize{columns, rows, atPoll});
}

void ScreenConsole::TakeResizes() {
  while (!resizes_.empty() && resizes_.front().atPoll <= polls_) {
    columns_ = resizes_.front().columns;
    rows_ = resizes_.front().rows;
    resizes_.pop_front();
    cells_.assign(static_cast<size_t>(columns_) * rows_, Cell{'#', DefaultAttribute});
    column_ = std::min(column_, columns_);
    row_ = std::min(row_, rows_);
    resized_ = true;
  }
}

bool ScreenConsole::FollowWindowSize() {
  TakeResizes();
  // Several resizes due by now are reported as one, and the window has the size of the last.
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

void ScreenConsole::ClearWindow() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', TextAttribute()});
  column_ = 1;
  row_ = 1;
}

void ScreenConsole::WriteText(std::string_view text) {
  // A noted break throws here, before any of the text is kept or drawn.
  TakeBreak();
  Keep(text);
  for (char character : text) Draw(character);
}

void ScreenConsole::NewLine() {
  TakeBreak();
  column_ = 1;
  LineFeed();
}

void ScreenConsole::ClearToLineEnd() {
  for (int column = column_; column <= columns_; ++column) {
    CellAt(static_cast<uint8_t>(column), row_) = Cell{' ', TextAttribute()};
  }
}

void ScreenConsole::MoveCursor(uint8_t column, uint8_t row) {
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return;
  column_ = column;
  row_ = row;
}

bool ScreenConsole::KeyAvailable() {
  ++polls_;
  return BreakNoted() || KeyArrived();
}

uint8_t ScreenConsole::ReadKeyCode() {
  ++polls_;
  if (!BreakNoted() && !KeyArrived()) {
    // Nothing waits: time passes until whatever the script has next arrives.
    int next = -1;
    if (!keys_.empty()) next = keys_.front().arrivesAtPoll;
    // The earlier of the next key and the next break wins: with a key at 6 and a break at 4 the
    // count moves to 4.
    if (!breaks_.empty() && (next < 0 || breaks_.front() < next)) next = breaks_.front();
    if (next < 0) throw std::logic_error("keyboard script ran out");
    polls_ = next;
  }
  // A break that has arrived throws here, even with a key at the same poll; past this line the
  // front key has arrived.
  TakeBreak();
  const uint8_t code = keys_.front().code;
  keys_.pop_front();
  return code;
}

void ScreenConsole::Idle() {
  ++idleCalls_;
  // A resize still to come is something to wait for, as a key is.
  if (keys_.empty() && breaks_.empty() && resizes_.empty())
    throw std::logic_error("keyboard script ran out");
}

void ScreenConsole::WriteFailure(std::string_view message) {
  // Recorded before drawing, so the message is in failures_ even when a break makes WriteText
  // throw.
  failures_.emplace_back(message);
  WriteText(message);
  NewLine();
}

void ScreenConsole::Draw(char character) {
  switch (character) {
    case '\a':
      ++bells_;
      return;
    case '\b':
      if (column_ > 1) --column_;
      return;
    case '\n':
      LineFeed();
      return;
    case '\r':
      column_ = 1;
      return;
    default:
      break;
  }
  CellAt(column_, row_) = Cell{character, TextAttribute()};
  if (column_ < columns_) {
    ++column_;
  } else {
    column_ = 1;
    LineFeed();
  }
}

void ScreenConsole::LineFeed() {
  if (row_ < rows_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void ScreenConsole::ScrollUp() {
  // The ranges overlap, which std::copy allows because the cells move to lower indexes. In a
  // one-row window nothing is copied and the fill alone clears the row.
  std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{' ', TextAttribute()});
}

bool ScreenConsole::KeyArrived() const {
  return !keys_.empty() && keys_.front().arrivesAtPoll <= polls_;
}

bool ScreenConsole::BreakNoted() const {
  return !breaks_.empty() && breaks_.front() <= polls_;
}

void ScreenConsole::TakeBreak() {
  if (!BreakNoted()) return;
  // Removed before the throw, so the same break is not taken twice. Keys due at later polls stay
  // queued.
  breaks_.pop_front();
  while (KeyArrived()) keys_.pop_front();
  Draw('^');
  Draw('C');
  column_ = 1;
  LineFeed();
  throw BreakPressed{};
}

}  // namespace norv
