// The quick tests of the nearest names: whether a name may hold a query with a few edits (a
// letter changed, added or left out), the way a name typed from memory differs from its written
// form ("PARRAMATA" for PARRAMATTA, "WOLLONGOG" for WOLLONGONG), with the blanks of both left
// out. They rule out most names and never one that is near; near_words.h tells how near the
// rest are, word by word.
//
// Only so many edits are allowed for a query's length: none below 5 letters, 1 for 5 to 7 and 2
// for 8 or more; beyond that a short query would be near too many names to mean any of them.
#ifndef NORV_ANSWERS_NEAREST_NAMES_H_
#define NORV_ANSWERS_NEAREST_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text_forms.h"

namespace norv {

// The most edits allowed for a query of `letters` letters: 0, 1 or 2. A query of fewer than 5
// letters has no nearest names at all (see NearestSearch::Applies).
int AllowedEdits(size_t letters);

// The piece of a name that a query matches: [begin, end), 0-based.
struct NameSpan {
  size_t begin = 0, end = 0;
};

// How many letters `letters` holds: the bits counted in a few steps, inline, where a build for
// size would call a library function for each name.
constexpr int CountOfLetters(uint32_t letters) {
  letters -= letters >> 1 & 0x55555555u;
  letters = (letters & 0x33333333u) + (letters >> 2 & 0x33333333u);
  letters = (letters + (letters >> 4)) & 0x0f0f0f0fu;
  return int((letters * 0x01010101u) >> 24);
}

class NearestSearch {
 public:
  // The longest query searched; any place name is shorter than this.
  static constexpr size_t MostLetters = 63;

  // REQUIRES: the query is not empty. (The work is in Read, so that the program holds one copy
  // of it, not one for each kind of constructor.)
  explicit NearestSearch(std::string_view query) : query_(query) { Read(); }

  // Whether the query is one to look for near names: 5 to MostLetters capital letters.
  bool Applies() const { return applies_; }
  int MostEdits() const { return mostEdits_; }

  // Whether a name that holds the letters `letters` (bit c - 'A' for letter c) may be near:
  // it holds all the letters of one of the query's pieces (see MayBeNear), and all but
  // MostEdits() of the query's letters, since each edit takes away one at most.
  bool MayBeNearLetters(uint32_t letters) const {
    for (int k = 0; k <= mostEdits_; ++k)
      if ((letters & pieceLetters_[k]) == pieceLetters_[k])
        return CountOfLetters(letters & letters_) >= lettersNeeded_;
    return false;
  }

  // The letters that MayBeNearLetters tests, for a filter that tests many names at once: those
  // of piece `k` (0 to MostEdits()), the query's, and how many of those a name must hold.
  uint32_t PieceLetters(int k) const { return pieceLetters_[k]; }
  uint32_t Letters() const { return letters_; }
  int LettersNeeded() const { return lettersNeeded_; }

  // Whether the name holds at least one of the query's MostEdits() + 1 pieces exactly, as any
  // name within MostEdits() edits does: most names are ruled out by this alone.
  bool MayBeNear(std::string_view name) const;

 private:
  void Read();

  std::string_view query_;
  bool applies_ = false;
  int mostEdits_ = 0;
  // The pieces for MayBeNear: [start, end) of each.
  size_t pieceStart_[3] = {}, pieceEnd_[3] = {};
  uint32_t pieceLetters_[3] = {};
  uint32_t letters_ = 0;  // the query's letters
  int lettersNeeded_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAREST_NAMES_H_
