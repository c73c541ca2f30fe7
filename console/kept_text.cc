/*
 * Kept text lies in one byte array and its attributes in runs, each reaching to the next one's
 * start and the last to size_.
 */
#include "console/kept_text.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"

namespace norv {

void KeptText::Restart() {
  size_ = runCount_ = 0;
  if (bytes_ == nullptr) {
    // Left uninitialised: only what is kept is read.
    bytes_.reset(new char[Capacity]);
    run_.reset(new Run[MostRuns]);
  }
  keeping_ = true;
}

void KeptText::Add(std::string_view text, uint8_t attribute) {
  if (!keeping_) return;
  const size_t n = std::min(text.size(), Capacity - size_);
  // Returning before a run is opened keeps empty runs out of the table.
  if (n == 0) return;
  if (runCount_ == 0 || run_[runCount_ - 1].attribute != attribute) {
    if (runCount_ == MostRuns) return;
    run_[runCount_++] = Run{uint32_t(size_), attribute};
  }
  std::memcpy(bytes_.get() + size_, text.data(), n);
  size_ += n;
}

void KeptText::Draw(Console& console, size_t from, size_t to) {
  to = std::min(to, size_);
  // With keeping on, WriteText would add the redrawn text to the copy being read.
  const bool was = SetKeeping(false);
  const uint8_t attribute = console.TextAttribute();
  for (size_t i = 0; i < runCount_ && from < to; ++i) {
    // With runs at 0 and 5 and size_ 9, Draw from 3 to 7 writes [3, 5), then [5, 7).
    const size_t end = i + 1 < runCount_ ? run_[i + 1].start : size_;
    if (end <= from) continue;
    const size_t stop = std::min(end, to);
    console.SetTextAttribute(run_[i].attribute);
    console.WriteText(std::string_view(bytes_.get() + from, stop - from));
    from = stop;
  }
  console.SetTextAttribute(attribute);
  SetKeeping(was);
}

}  // namespace norv
