// The console's own copy of what it has drawn, piece by piece with each piece's attribute, so
// that lines can be drawn again as they were: after a resize or a continue, the screen is the
// terminal's business (it cuts its rows, or wraps them anew, or the shell has written there),
// and whoever pages draws the page again from this copy on a cleared window.
//
// The faces add every text drawn while keeping is on; whoever draws lines that it may need to
// draw again turns keeping on, notes where each line ends (Size()) and draws a range again with
// Draw. The copy holds 64 KiB (a page of 255 rows of 255 characters); what comes after that is
// not kept. Its room is taken once, when keeping first begins: a console that never keeps (the
// plain one) costs nothing.
#ifndef NORV_CONSOLE_KEPT_TEXT_H_
#define NORV_CONSOLE_KEPT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace norv {

class Console;

class KeptText {
 public:
  // Forgets all, and keeps from here on.
  void Restart();
  // Turns keeping off (text drawn now is not part of what is kept, a prompt say) or on again
  // after a Restart(); returns whether it was on.
  bool SetKeeping(bool on) {
    const bool was = keeping_;
    keeping_ = on && bytes_ != nullptr;
    return was;
  }

  // Called by the faces: text drawn in attribute.
  void Add(std::string_view text, uint8_t attribute);
  size_t Size() const { return size_; }
  // Draws the bytes kept at [from, to) again on console, each in its attribute, without keeping
  // them twice; the console's attribute is as before.
  void Draw(Console& console, size_t from, size_t to);

 private:
  static constexpr size_t Capacity = 64 * 1024;
  static constexpr size_t MostRuns = 8 * 1024;
  struct Run {
    uint32_t start;  // the offset where the attribute begins
    uint8_t attribute;
  };
  std::unique_ptr<char[]> bytes_;
  std::unique_ptr<Run[]> run_;
  size_t size_ = 0;
  size_t runCount_ = 0;
  bool keeping_ = false;
};

}  // namespace norv

#endif  // NORV_CONSOLE_KEPT_TEXT_H_
