// The spellings that people use for one place name, made equal: the folded form of a name or
// a query, which the fallback searches compare where the names as written do not match.
//
//   words:  the word folds (word_folds.h): MT and MT. as MOUNT, SAINT and ST. as ST, ...
//           (whole words only, on both sides)
//   marks:  the apostrophe, the hyphen, the full stop and the blank are left out
//           ("O'CONNOR", "OCONNOR" and "O CONNOR" are all OCONNOR)
//   UTF-8:  what people paste from a web page: ’ and ‘ as ', – and — as -, a no-break space as
//           a blank, the Latin letters with accents (É, é, Ł, ...) as the plain capital letter
//
// Bytes that none of these folds names are kept as they are, so that a query holding them
// matches no name (names are printable ASCII).
#ifndef NORV_ANSWERS_SPELLING_FOLDS_H_
#define NORV_ANSWERS_SPELLING_FOLDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// LettersOf(text): the letters of a text, as FoldedText::letters and the record masks have
// them.
#include "placestore/record_masks.h"

namespace norv {

// Enough for a place name after every fold that lengthens it; a longer query can match no
// name, and FoldSpelling says so with `overflow`.
inline constexpr size_t FoldedCapacity = 128;

// The shortest folded text that the answers look for in the names: a shorter one is in too many
// of them by chance.
inline constexpr size_t LeastFoldedLength = 3;

struct FoldedText {
  // The folded form, marks and blanks left out.
  char key[FoldedCapacity];
  size_t length = 0;
  // For each character of the key, the characters of the text it comes from: [from, to),
  // 0-based. A word fold gives all its characters the whole word (MOUNT from MT).
  uint16_t from[FoldedCapacity];
  uint16_t to[FoldedCapacity];
  // Whether the character of the key begins a word of the text (after a blank or a hyphen, or
  // at the start).
  bool wordStart[FoldedCapacity];
  // Bit c - 'A' for each letter c that the key holds: a quick test of whether the key can hold
  // another.
  uint32_t letters = 0;
  // The text with its word and UTF-8 folds made but its marks and blanks kept ("MOUNT ISA"
  // for MT. ISA), to show how it was read.
  char shown[FoldedCapacity];
  size_t shownLength = 0;
  bool overflow = false;

  std::string_view view() const { return {key, length}; }
  std::string_view shownView() const { return {shown, shownLength}; }
};

// Folds `text` (upper case, as a query or a name is) into `folded`.
void FoldSpelling(std::string_view text, FoldedText& folded);

// The same for a place name (printable ASCII, upper case, at most MaxNameLength characters),
// faster, for a pass that folds every name; it leaves `shown` empty. For such a name the key,
// its origins, its word starts and its letters are exactly FoldSpelling's.
void FoldName(std::string_view name, FoldedText& folded);

// FoldName without the origins (`from` and `to` are left as they were), faster still: for the
// pass that tests every name, which needs the origins only of the few that match.
void FoldNameKey(std::string_view name, FoldedText& folded);

}  // namespace norv

#endif  // NORV_ANSWERS_SPELLING_FOLDS_H_
