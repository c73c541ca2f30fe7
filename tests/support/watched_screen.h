// A screen in memory that a test watches as a user would: it remembers what it showed each time
// the program began to wait at a prompt (what the user sees there), and types keys when
// something happens on it: after a numbered line has been ended, or at a prompt. When the keys
// are read (at the next block entry, or at the prompt) is the program's business, however it
// polls.
//
// The numbered lines are PlaceLine's, as a name search lists the places "PLACE 001",
// "PLACE 002", ... of a fixture, and as the reporter's own tests write them.
#ifndef NORV_TESTS_SUPPORT_WATCHED_SCREEN_H_
#define NORV_TESTS_SUPPORT_WATCHED_SCREEN_H_

#include <string>
#include <vector>

#include "tests/support/screen_console.h"

namespace norv {

// Codes typed at once; -N is an extended key whose second code is N.
using Keys = std::vector<int>;

// "PLACE 001....................... NSW  1001" for n = 1: a result line of 42 columns.
std::string PlaceLine(int n);

// The window's cells in reading order, each row filled out to the window's width.
std::string ScreenCells(const std::vector<std::string>& rows, size_t width);

class WatchedScreen : public ScreenConsole {
 public:
  using ScreenConsole::ScreenConsole;

  // Typed once the line "PLACE `line`..." has been ended; 0: before the run starts.
  void TypeAfterLine(int line, const Keys& keys);
  // Typed when the program waits at its `prompt`th prompt (1-based).
  void TypeAtPrompt(int prompt, const Keys& keys) { atPrompt_.push_back({prompt, keys}); }
  // The window resized (ScreenConsole::ResizeWindow) while the program waits at its `prompt`th
  // prompt, or once the line "PLACE `line`..." has first been ended.
  void ResizeAtPrompt(int prompt, uint8_t columns, uint8_t rows) {
    atPromptResizes_.push_back({prompt, columns, rows});
  }
  void ResizeAfterLine(int line, uint8_t columns, uint8_t rows) {
    afterLineResizes_.push_back({line, columns, rows});
  }

  void MarkPromptStart() override { promptPending_ = true; }
  void NewLine() override;
  void Idle() override;

  // Every row of the window, empty ones included.
  std::vector<std::string> Rows() const;
  // The screen at each prompt, in order.
  std::vector<std::vector<std::string>> waits;

 private:
  struct Event {
    int when;
    Keys keys;
  };
  struct Resize {
    int when;
    uint8_t columns, rows;
  };
  void Type(const Keys& keys);

  std::vector<Event> afterLine_, atPrompt_;
  std::vector<Resize> afterLineResizes_, atPromptResizes_;
  bool promptPending_ = false;
};

}  // namespace norv

#endif  // NORV_TESTS_SUPPORT_WATCHED_SCREEN_H_
