// The nearest-name search: whether a name holds a query with a few edits (a letter changed,
// added or left out), the way a name typed from memory differs from its written form
// ("PARRAMATA" for PARRAMATTA, "WOLLONGOG" for WOLLONGONG).
//
// The distance is the fewest edits that turn the query into some piece of the name, so a name
// that holds the query exactly is at distance 0. Where the name's word starts are given, only
// a piece that begins a word counts: CANBERA is near CANBERRA, but not near the CANBEA that
// AMERICAN BEACH holds once its blank is left out. Only so many edits are allowed for a query's
// length: none below 5 letters, 1 for 5 to 7 and 2 for 8 or more; beyond that a short query
// would be near too many names to mean any of them.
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

class NearestSearch {
 public:
  // The longest query searched; any place name is shorter than this.
  static constexpr size_t MostLetters = 63;

  // REQUIRES: the query is not empty.
  explicit NearestSearch(std::string_view query);

  // Whether the query is one to look for near names: 5 to MostLetters capital letters.
  bool Applies() const { return applies_; }
  int MostEdits() const { return mostEdits_; }

  // Whether a name that holds the letters `letters` (bit c - 'A' for letter c) may be near:
  // it holds all the letters of one of the query's pieces (see MayBeNear), and all but
  // MostEdits() of the query's letters, since each edit takes away one at most.
  bool MayBeNearLetters(uint32_t letters) const {
    for (int k = 0; k <= mostEdits_; ++k)
      if ((letters & pieceLetters_[k]) == pieceLetters_[k])
        return __builtin_popcount(letters & letters_) >= lettersNeeded_;
    return false;
  }

  // The k-th of the query's MostEdits() + 1 pieces, one of which a near name holds exactly.
  std::string_view Piece(int k) const {
    return Slice(query_, pieceStart_[k], pieceEnd_[k] - pieceStart_[k]);
  }

  // The distance of `name` from the query, or MostEdits() + 1 when it is more than that.
  // `wordStarts`, when given, has a flag for each character of the name: whether a piece may
  // begin there.
  int Distance(std::string_view name, const bool* wordStarts = nullptr) const;

  // A piece of `name` that holds the query with `distance` edits: of the first such pieces,
  // the longest, so that the letters a query leaves out stand in it (PARRAMATTA, not
  // PARRAMAT, for PARRAMATA). REQUIRES: Distance(name, wordStarts) == distance.
  NameSpan Span(std::string_view name, int distance, const bool* wordStarts = nullptr) const;

 private:
  // Whether the name holds at least one of the query's MostEdits() + 1 pieces exactly, as any
  // name within MostEdits() edits does: most names are ruled out by this alone.
  bool MayBeNear(std::string_view name) const;
  // The distance with no word starts: a bound below the distance with them.
  int AnyPieceDistance(std::string_view name) const;
  // The plain table of edits, for the few names that come this far: the distance from pieces
  // that begin where `wordStarts` allows, and the piece that Span gives.
  int TableDistance(std::string_view name, const bool* wordStarts, NameSpan* span) const;

  std::string_view query_;
  bool applies_ = false;
  int mostEdits_ = 0;
  uint64_t masks_[256] = {};
  // The pieces for MayBeNear: [start, end) of each.
  size_t pieceStart_[3] = {}, pieceEnd_[3] = {};
  uint32_t pieceLetters_[3] = {};
  uint32_t letters_ = 0;  // the query's letters
  int lettersNeeded_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAREST_NAMES_H_
