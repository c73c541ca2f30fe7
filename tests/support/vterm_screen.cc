/*
 * Runs terminal output through libvterm and reads the resulting screen back as text, attributes,
 * colours and cursor position. Bytes enter through Feed, libvterm updates its own cells, and the
 * reading methods fetch those cells on demand. Cursor visibility is the exception: it arrives
 * through a callback and is stored in the object. Callers count columns and rows from 1, while
 * libvterm counts from 0 and takes the row first.
 */
#include "tests/support/vterm_screen.h"

#include <vterm.h>

#include <cstdint>

namespace norv::testing {

struct VtermCallbacks {
  // user is the VtermScreen that the constructor registers with the callbacks. Properties other
  // than cursor visibility are accepted and ignored.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<VtermScreen*>(user)->cursorVisible_ = value->boolean != 0;
    }
    return 1;
  }
};

namespace {

// libvterm skips null entries, and nothing else is needed here because cells are read when asked
// for.
constexpr VTermScreenCallbacks screenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = VtermCallbacks::SetTermProp,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

// The cell after a double-width character holds this in place of a character.
constexpr uint32_t WideCharacterTail = 0xFFFFFFFFu;

// Picks one to four bytes by the size of the code point. For 0xE9 the two-byte form gives 0xC0 | 3
// = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A cell's characters as UTF-8: a blank for an empty cell, nothing for the tail of a wide one.
std::string CellText(const VTermScreenCell& cell) {
  if (cell.chars[0] == WideCharacterTail) return "";
  if (cell.chars[0] == 0) return " ";
  std::string text;
  // A cell can hold a base character and combining marks. A zero ends the list early, but a full
  // array has none, so the limit is checked too.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

int ColourIndex(const VTermColor& colour, bool isDefault) {
  // Tested first because a default colour also carries an indexed or direct type, and would
  // otherwise be reported as that colour.
  if (isDefault) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // a direct colour, which nothing here draws
}

}  // namespace

// columns_ and rows_ must change together with libvterm's size, since the bounds checks and row
// loops rely on them.
void VtermScreen::Resize(int columns, int rows) {
  vterm_set_size(vt_, rows, columns);
  columns_ = columns;
  rows_ = rows;
}

VtermScreen::VtermScreen(int columns, int rows, Reply reply, void* user)
    : vt_(vterm_new(rows, columns)), columns_(columns), rows_(rows) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, reply, user);
  screen_ = vterm_obtain_screen(vt_);
  // Registered before the reset, so that the cursor visibility set by the reset reaches
  // cursorVisible_. libvterm keeps the this pointer, so the object must stay at its address.
  vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
  vterm_screen_reset(screen_, 1);
  state_ = vterm_obtain_state(vt_);
}

VtermScreen::~VtermScreen() {
  // Frees the screen and the state as well, because libvterm owns both through vt_.
  vterm_free(vt_);
}

void VtermScreen::Feed(std::string_view bytes) {
  // libvterm keeps its parser state between calls, so an escape sequence may be split over two
  // feeds.
  if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string VtermScreen::RowText(int row) const {
  std::string text;
  if (row < 1 || row > rows_) return text;
  VTermScreenCell cell;
  for (int column = 0; column < columns_; ++column) {
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    text += CellText(cell);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string VtermScreen::CopiedRowText(int row) const {
  std::string text;
  if (row < 1 || row > rows_) return text;
  VTermScreenCell cell;
  size_t written = 0;
  for (int column = 0; column < columns_; ++column) {
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    text += CellText(cell);
    // Remembers the end of the last cell that was written, even with a blank. After "a" and a
    // written space this returns "a " where RowText returns "a"; cells never written at the end of
    // the row are cut.
    if (cell.chars[0] != 0) written = text.size();
  }
  text.resize(written);
  return text;
}

std::vector<std::string> VtermScreen::Lines() const {
  std::vector<std::string> lines;
  for (int row = 1; row <= rows_; ++row) lines.push_back(RowText(row));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool VtermScreen::IsBold(int column, int row) const {
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return false;
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.attrs.bold != 0;
}

std::string VtermScreen::HighlightedRow(int row) const {
  if (row < 1 || row > rows_) return "";
  std::vector<std::pair<std::string, bool>> cells;
  VTermScreenCell cell;
  for (int column = 0; column < columns_; ++column) {
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    cells.emplace_back(CellText(cell), cell.attrs.bold != 0);
  }
  // An empty string is the tail of a wide character, so dropping it loses no text. Trailing blanks
  // go even when bold, which keeps them out of the brackets.
  while (!cells.empty() && (cells.back().first == " " || cells.back().first.empty())) {
    cells.pop_back();
  }
  std::string text;
  bool bold = false;
  for (const auto& [characters, cellBold] : cells) {
    if (cellBold != bold) text += cellBold ? '[' : ']';
    bold = cellBold;
    text += characters;
  }
  if (bold) text += ']';
  return text;
}

// column and row must lie inside the window, as they go to libvterm unchecked. The result is the
// palette index, -1 for the default colour or -2 for a direct one.
int VtermScreen::ForegroundIndex(int column, int row) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return ColourIndex(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
}

int VtermScreen::BackgroundIndex(int column, int row) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return ColourIndex(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
}

std::pair<int, int> VtermScreen::Cursor() const {
  VTermPos position;
  vterm_state_get_cursorpos(state_, &position);
  // The pair is column first, the reverse of VTermPos.
  return {position.col + 1, position.row + 1};
}

// The pen is what the next character would be drawn with, not what any cell shows. Only bold,
// blink and the two colours are compared, so other attributes such as underline do not affect the
// answer.
bool VtermScreen::PenIsDefault() const {
  VTermValue bold, blink, foreground, background;
  vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(state_, VTERM_ATTR_BLINK, &blink);
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &background);
  return !bold.boolean && !blink.boolean && VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
         VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}

}  // namespace norv::testing
