#include "answers/plain_query.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "answers/place_words.h"
#include "answers/word_lists.h"
#include "placestore/state_names.h"

namespace norv {

namespace {

constexpr unsigned NoCode = ~0u;

// The code of the UTF-8 sequence at `text[at]`, and its length in `size`; NoCode, with size 1,
// for a byte that begins no whole sequence.
unsigned Decode(std::string_view text, size_t at, size_t& size) {
  const unsigned b0 = uint8_t(text[at]);
  size = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
  if (size == 1) return b0 < 0x80 ? b0 : NoCode;
  if (at + size > text.size()) size = 0;
  unsigned code = b0 & (0x7Fu >> size);
  for (size_t i = 1; i < size; ++i) {
    const unsigned b = uint8_t(text[at + i]);
    if ((b & 0xC0) != 0x80) size = 0;
    code = (code << 6) | (b & 0x3F);
  }
  if (size == 0) {
    size = 1;
    return NoCode;
  }
  return code;
}

// What a character of the query becomes: 0 for nothing, else the character to write, or 1 for
// the character as it is.
char Becomes(unsigned code) {
  // The marks of no name: quotes, brackets of a list, and the like. A sign stays: +4552 is a
  // number, not a postcode written with marks.
  constexpr std::string_view Symbols = "\"#!?*:;<>[]{}|~^`_=@%$\\&";
  if (code < 0x80) return Symbols.find(char(code)) == std::string_view::npos ? 1 : 0;
  if (code == 0xA0 || (code >= 0x2000 && code <= 0x200A) || code == 0x202F || code == 0x205F ||
      code == 0x3000)
    return ' ';
  if ((code >= 0x2010 && code <= 0x2015) || code == 0x2212) return '-';
  // Letters (the spelling folds read the accented ones), the curly apostrophes, and bytes that
  // are no UTF-8, which match no name as they are.
  if (code == NoCode || (code >= 0xC0 && code < 0x800) || code == 0x2018 || code == 0x2019)
    return 1;
  return 0;  // «, », “, ”, emoji, arrows, dingbats, joiners ...
}

// A telephone's area code, (02) to (08), pasted with the number or the postcode after it.
bool IsAreaCode(std::string_view word) {
  return word.size() == 4 && word[0] == '(' && word[1] == '0' && word[2] >= '2' && word[2] <= '8' &&
         word[3] == ')';
}

// The query's words, each a view into the query's own copy or into a table.
class Words {
 public:
  explicit Words(std::string_view query);
  WorkText Joined() const;

 private:
  void Add(std::string_view word);
  std::string_view Clean(size_t from, size_t size);
  bool Is(size_t i, std::string_view text) const { return i < count_ && words_[i] == text; }
  void Remove(size_t i, size_t n = 1);
  void DropPostcodeWords();  // and writes UNI out
  void TakeStateName(size_t end);

  char text_[MaxTextLength];
  size_t length_ = 0;
  std::array<std::string_view, 64> words_;
  std::array<bool, 64> commaAfter_{};
  size_t count_ = 0;
};

Words::Words(std::string_view query) {
  for (size_t at = 0; at < query.size();) {
    size_t size;
    const char to = Becomes(Decode(query, at, size));
    for (size_t i = 0; to != 0 && i < (to == 1 ? size : 1); ++i)
      text_[length_++] = to == 1 ? query[at + i] : to;
    at += size;
  }
  for (size_t at = 0; at < length_;) {
    size_t end = at;
    while (end < length_ && text_[end] != ' ') ++end;
    size_t last = end;
    while (last > at && text_[last - 1] == ',') --last;
    // A dash alone between two parts parts them as a comma does.
    const bool dash = last == at + 1 && text_[at] == '-';
    if (last > at && !dash && !IsAreaCode({text_ + at, last - at})) Add(Clean(at, last - at));
    if ((last < end || dash) && count_ > 0) commaAfter_[count_ - 1] = true;
    at = end + 1;
  }
  DropPostcodeWords();
  // The country's name ends an address; SOUTH AUSTRALIA and WESTERN AUSTRALIA are read first.
  for (int pass = 0; pass < 2; ++pass) {
    TakeStateName(count_ > 1 && IsDigits(words_[count_ - 1]) ? count_ - 1 : count_);
    if (pass == 0 && count_ > 1 && !LookUp("AUSTRALIA|AUS|AU", words_[count_ - 1]).empty())
      Remove(count_ - 1);
  }
}

void Words::Add(std::string_view word) {
  if (count_ == words_.size()) return;
  // A state glued to its postcode: QLD4552.
  for (size_t n = 2; n <= 3 && word.size() > n + 2; ++n) {
    if (StateNumber(Slice(word, 0, n)) != 0 && IsDigits(Slice(word, n))) {
      words_[count_++] = Slice(word, 0, n);
      word = Slice(word, n);
      break;
    }
  }
  if (count_ < words_.size()) words_[count_++] = word;
}

// One word made plain: its brackets, full stops and dashes, its Os as zeros.
std::string_view Words::Clean(size_t from, size_t size) {
  std::string_view word(text_ + from, size);
  char letters[8];
  size_t n = 0;
  for (char c : word) {
    if (c != '.' && c != '(' && c != ')' && n < sizeof letters) letters[n++] = c;
  }
  // A state however it is dotted and bracketed: N.S.W., (VIC), (Vic.).
  if (n < sizeof letters && n < word.size()) {
    const uint8_t state = StateNumber({letters, n});
    if (state != 0) return StateText(state);
  }
  while (word.size() > 1 && (word[0] == '(' || word[0] == '-')) word = Slice(word, 1);
  while (word.size() > 1 && (word.back() == ')' || word.back() == '.'))
    word = Slice(word, 0, word.size() - 1);
  // The letter O typed for a zero: a postcode's digits, with O among them, from a digit on.
  if ((word.size() == 3 || word.size() == 4) && word[0] >= '0' && word[0] <= '9') {
    char zeros[4];
    for (size_t i = 0; i < word.size(); ++i) zeros[i] = word[i] == 'O' ? '0' : word[i];
    if (IsDigits({zeros, word.size()}))
      std::copy(zeros, zeros + word.size(), text_ + (word.data() - text_));
  }
  // The marks stay around any other word: a name may hold them (ERNABELLA (PUKATJA)).
  return IsDigits(word) ? word : std::string_view(text_ + from, size);
}

void Words::Remove(size_t i, size_t n) {
  // A comma after the words removed stays with the word before them.
  if (i > 0 && commaAfter_[i + n - 1]) commaAfter_[i - 1] = true;
  for (size_t k = i; k + n < count_; ++k) {
    words_[k] = words_[k + n];
    commaAfter_[k] = commaAfter_[k + n];
  }
  count_ -= n;
}

void Words::DropPostcodeWords() {
  for (size_t i = 0; i < count_;) {
    if (Is(i, "UNI")) words_[i] = "UNIVERSITY";  // as a university's name is written
    if (!LookUp("POSTCODE|PC|P/C", words_[i]).empty()) {
      Remove(i, i + 1 < count_ && !LookUp("FOR|OF", words_[i + 1]).empty() ? 2 : 1);
    } else {
      ++i;
    }
  }
}

// The full name of a state as its abbreviation, where it ends the words before `end`. At the
// start of a query a state's name is more often a name's first word (VICTORIA PARK).
void Words::TakeStateName(size_t end) {
  static constexpr std::string_view FullNames =
      "NEW SOUTH WALES=NSW|VICTORIA=VIC|SOUTH AUSTRALIA=SA|QUEENSLAND=QLD|WESTERN AUSTRALIA=WA|"
      "NORTHERN TERRITORY=NT|TASMANIA=TAS|AUSTRALIAN CAPITAL TERRITORY=ACT";
  if (end == 0) return;
  const char* const stop = words_[end - 1].data() + words_[end - 1].size();
  for (size_t n = 1; n <= 4 && n <= end; ++n) {
    // The last n words before `end` as one text, where they stand so in the query's copy.
    const size_t first = end - n;
    if (n > 1 && words_[first].data() + words_[first].size() + 1 != words_[first + 1].data())
      return;
    const std::string_view state =
        LookUp(FullNames, std::string_view(words_[first].data(), stop - words_[first].data()));
    if (state.empty() || (first > 0 && !LookUp("OF|MOUNT|MT|PORT|PT", words_[first - 1]).empty()))
      continue;
    words_[first] = state;
    Remove(first + 1, n - 1);
    return;
  }
}

WorkText Words::Joined() const {
  WorkText out;
  for (size_t i = 0; i < count_; ++i) {
    if (i > 0) out.Append(' ');
    out.Append(words_[i]);
    if (commaAfter_[i]) out.Append(',');
  }
  return out;
}

}  // namespace

WorkText PlainQuery(std::string_view query) {
  return Words(query).Joined();
}

}  // namespace norv
