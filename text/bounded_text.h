// A text of one-byte characters with a fixed capacity, kept inline: the program's texts (the
// query, a name, a code text) all have small known limits, and nothing is allocated while
// norv runs.
#ifndef NORV_TEXT_BOUNDED_TEXT_H_
#define NORV_TEXT_BOUNDED_TEXT_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace norv {

template <size_t Capacity>
class BoundedText {
 public:
  static constexpr size_t capacity = Capacity;

  BoundedText() = default;
  explicit BoundedText(std::string_view text) { Append(text); }

  // Appends as much of `text` as fits; the rest is cut off.
  void Append(std::string_view text) {
    size_t n = text.size() < Capacity - length_ ? text.size() : Capacity - length_;
    if (n == 0) return;  // an empty view may have no data at all
    std::memcpy(chars_ + length_, text.data(), n);
    length_ += n;
  }
  void Append(char c, size_t count = 1) {
    while (count-- > 0 && length_ < Capacity) chars_[length_++] = c;
  }
  void RemoveLast() {
    if (length_ > 0) --length_;
  }

  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char back() const { return chars_[length_ - 1]; }
  std::string_view view() const { return {chars_, length_}; }

 private:
  char chars_[Capacity];
  size_t length_ = 0;
};

}  // namespace norv

#endif  // NORV_TEXT_BOUNDED_TEXT_H_
