#include "answers/spelling_folds.h"

#include <array>

#include "answers/word_folds.h"
#include "placestore/place_data.h"
#include "text/text_forms.h"

namespace norv {

namespace {

// A character of the text after its UTF-8 folds, with the bytes it comes from.
struct Char {
  char c;
  uint16_t from, to;
};

// The plain capital letter of U+00C0 to U+00FF and of U+0100 to U+017F (Latin-1 and Latin
// Extended-A), or 0 where there is none (×, ÷, Æ, Œ, Ĳ ...).
using std::string_view_literals::operator""sv;
constexpr std::string_view Latin1Letters =
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0"
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0Y"sv;
constexpr std::string_view ExtendedALetters =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII\0\0JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO\0\0"
    "RRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS"sv;
static_assert(Latin1Letters.size() == 64);
static_assert(ExtendedALetters.size() == 128);

// The folded character of the UTF-8 sequence at `text[at]`, with its length in `size`; 0 when
// no fold names it.
char FoldedSequence(std::string_view text, size_t at, size_t& size) {
  auto byte = [&](size_t i) { return at + i < text.size() ? uint8_t(text[at + i]) : 0u; };
  const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2);
  if (b0 >= 0xC2 && b0 <= 0xC5 && (b1 & 0xC0) == 0x80) {
    size = 2;
    const unsigned code = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
    if (code == 0xA0) return ' ';
    if (code >= 0xC0 && code < 0x100) return Latin1Letters[code - 0xC0];
    if (code >= 0x100 && code < 0x180) return ExtendedALetters[code - 0x100];
    return 0;
  }
  if (b0 == 0xE2 && b1 == 0x80) {
    size = 3;
    if (b2 == 0x98 || b2 == 0x99) return '\'';
    if (b2 == 0x93 || b2 == 0x94) return '-';
  }
  return 0;
}

// FoldNameKey writes a name's key with no test of its room: a name made only of a fold's
// word, blank-separated, must fold within it.
constexpr bool EveryFoldedNameFits() {
  for (const WordFold& fold : WordFolds) {
    const size_t words = (MaxNameLength + 1) / (fold.from.size() + 1);
    if (words * fold.to.size() > FoldedCapacity) return false;
  }
  return MaxNameLength <= FoldedCapacity;
}
static_assert(EveryFoldedNameFits());

// The word folds in order of the first letter of `from`, each letter's in the table's order,
// and where each letter's begin (FoldsFrom[c] to FoldsFrom[c + 1]).
inline constexpr size_t FoldCount = std::size(WordFolds);
constexpr auto FoldsByFirst = [] {
  std::array<uint8_t, FoldCount> order{};
  size_t n = 0;
  for (int c = 0; c < 256; ++c)
    for (size_t i = 0; i < FoldCount; ++i)
      if (uint8_t(WordFolds[i].from[0]) == c) order[n++] = uint8_t(i);
  return order;
}();
constexpr auto FoldsFrom = [] {
  std::array<uint8_t, 257> from{};
  for (int c = 0; c < 256; ++c) {
    from[c + 1] = from[c];
    for (const WordFold& fold : WordFolds) from[c + 1] += uint8_t(fold.from[0]) == c;
  }
  return from;
}();

// A whole word as another spelling of it, or the word itself.
std::string_view FoldedWord(std::string_view word) {
  // Most words are none of them: the test on the length and the first letter tells. The rest
  // are compared with the folds of their first letter only: 2 M instructions fewer over a
  // round of the bench queries in `norv --csv` than with every fold (callgrind).
  if (word.size() < ShortestFoldedWord || word.size() > LongestFoldedWord) return word;
  const uint8_t first = uint8_t(word[0]);
  for (size_t k = FoldsFrom[first]; k < FoldsFrom[first + 1]; ++k)
    if (word == WordFolds[FoldsByFirst[k]].from) return WordFolds[FoldsByFirst[k]].to;
  return word;
}

bool IsMark(char c) {
  return c == '\'' || c == '-' || c == '.' || c == ' ';
}

class Folder {
 public:
  explicit Folder(FoldedText& out) : out_(out) {
    out_.length = 0;
    out_.shownLength = 0;
    out_.overflow = false;
    out_.letters = 0;
  }

  void Shown(char c) {
    if (out_.shownLength == FoldedCapacity) {
      out_.overflow = true;
      return;
    }
    out_.shown[out_.shownLength++] = c;
  }

  // A mark passes on the start of a word to the next character of the key.
  void Key(char c, uint16_t from, uint16_t to, bool wordStart) {
    wordStart = wordStart || pendingStart_;
    pendingStart_ = false;
    if (IsMark(c)) {
      pendingStart_ = wordStart || c == '-';
      return;
    }
    if (out_.length == FoldedCapacity) {
      out_.overflow = true;
      return;
    }
    out_.key[out_.length] = c;
    out_.from[out_.length] = from;
    out_.to[out_.length] = to;
    out_.wordStart[out_.length] = wordStart;
    if (c >= 'A' && c <= 'Z') out_.letters |= uint32_t(1) << (c - 'A');
    ++out_.length;
  }

 private:
  FoldedText& out_;
  bool pendingStart_ = false;
};

}  // namespace

// FoldSpelling without the UTF-8 folds and the shown text, one word at a time.
void FoldName(std::string_view name, FoldedText& folded) {
  Folder folder(folded);
  size_t at = 0;
  const size_t n = name.size();
  while (at < n) {
    if (name[at] == ' ') {
      ++at;
      continue;
    }
    // A word ends at a blank, or at a hyphen after it (FoldSpelling's words).
    size_t end = at;
    while (end < n && name[end] != ' ' && !(name[end] == '-' && end > at)) ++end;
    const std::string_view word = Slice(name, at, end - at);
    const std::string_view to = FoldedWord(word);
    if (to.data() == word.data()) {
      for (size_t i = at; i < end; ++i) folder.Key(name[i], uint16_t(i), uint16_t(i + 1), i == at);
    } else {
      for (size_t i = 0; i < to.size(); ++i) folder.Key(to[i], uint16_t(at), uint16_t(end), i == 0);
    }
    if (end < n && name[end] == '-') {
      folder.Key('-', uint16_t(end), uint16_t(end + 1), false);
      ++end;
    }
    at = end;
  }
}

namespace {

// What each byte is to FoldNameKey.
enum : uint8_t { Kept, Blank, Apostrophe, Hyphen, FoldFirst };

constexpr std::array<uint8_t, 256> ByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  kinds[' '] = Blank;
  kinds['\''] = Apostrophe;
  kinds['.'] = Apostrophe;  // a full stop passes on a word's start as an apostrophe does
  kinds['-'] = Hyphen;
  for (int c = 0; c < 256; ++c)
    if (BeginsFoldedWord[c]) kinds[c] = FoldFirst;
  return kinds;
}();

constexpr std::array<uint32_t, 256> LetterBitOfByte = [] {
  std::array<uint32_t, 256> bits{};
  for (int c = 'A'; c <= 'Z'; ++c) bits[c] = uint32_t(1) << (c - 'A');
  return bits;
}();

}  // namespace

// A word at a time: at its beginning the word folds (a word that begins as a fold's word
// may be one), then its characters, where `start` says that the next character of the key
// begins a word (the Folder's pending start, which a leading mark passes on and a hyphen
// sets).
void FoldNameKey(std::string_view name, FoldedText& folded) {
  const char* text = name.data();
  const size_t n = name.size();
  size_t length = 0;
  uint32_t letters = 0;
  size_t i = 0;
  while (i < n) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const size_t begin = i;
    if (ByteKinds[uint8_t(text[i])] == FoldFirst) {
      size_t end = i;
      while (end < n && text[end] != ' ' && !(text[end] == '-' && end > i)) ++end;
      const std::string_view word(text + i, end - i);
      const std::string_view to = FoldedWord(word);
      if (to.data() != word.data()) {
        for (size_t k = 0; k < to.size(); ++k) {
          folded.key[length] = to[k];
          folded.wordStart[length] = k == 0;
          letters |= LetterBitOfByte[uint8_t(to[k])];
          ++length;
        }
        i = end < n && text[end] == '-' ? end + 1 : end;
        continue;
      }
    }
    bool start = true;
    for (; i < n; ++i) {
      const char c = text[i];
      const uint8_t kind = ByteKinds[uint8_t(c)];
      if (kind == Kept || kind == FoldFirst) {
        folded.key[length] = c;
        folded.wordStart[length] = start;
        letters |= LetterBitOfByte[uint8_t(c)];
        ++length;
        start = false;
      } else if (kind == Blank) {
        break;
      } else if (kind == Hyphen) {
        // After the word's first character a hyphen ends it, and what follows is a word that
        // may fold.
        if (i > begin) {
          ++i;
          break;
        }
        start = true;
      }
    }
  }
  folded.length = length;
  folded.letters = letters;
  folded.shownLength = 0;
  folded.overflow = false;
}

void FoldSpelling(std::string_view text, FoldedText& folded) {
  Folder folder(folded);
  // One word at a time: its characters after the UTF-8 folds, then the word fold.
  std::array<Char, 256> word;
  size_t wordLength = 0;
  auto endWord = [&] {
    char letters[256];
    for (size_t i = 0; i < wordLength; ++i) letters[i] = word[i].c;
    const std::string_view as = std::string_view(letters, wordLength);
    const std::string_view to = FoldedWord(as);
    if (to.data() == as.data()) {
      for (size_t i = 0; i < wordLength; ++i) {
        folder.Shown(word[i].c);
        folder.Key(word[i].c, word[i].from, word[i].to, i == 0);
      }
    } else {
      for (size_t i = 0; i < to.size(); ++i) {
        folder.Shown(to[i]);
        folder.Key(to[i], word[0].from, word[wordLength - 1].to, i == 0);
      }
    }
    wordLength = 0;
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t size = 1;
    char c = text[at];
    if (uint8_t(c) >= 0x80) {
      const char plain = FoldedSequence(text, at, size);
      if (plain != 0) {
        c = plain;
      } else {
        size = 1;
      }
    }
    if (c == ' ') {
      if (wordLength > 0) endWord();
      folder.Shown(' ');
    } else if (c == '-' && wordLength > 0) {
      // A hyphen ends a word for its folds too (PORT-MACQUARIE is PT MACQUARIE, as the name
      // PORT MACQUARIE folds), and starts the next.
      endWord();
      folder.Shown('-');
      folder.Key('-', uint16_t(at), uint16_t(at + size), false);
    } else if (wordLength < word.size()) {
      word[wordLength++] = {c, uint16_t(at), uint16_t(at + size)};
    }
    at += size;
  }
  if (wordLength > 0) endWord();
}

}  // namespace norv
