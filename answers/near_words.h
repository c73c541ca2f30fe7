// The nearest names word by word: a name is near the query when each of the query's words is
// near one of the name's, in order, the way a person who misspelt a name would accept it.
//
// Each word has its own edits (a letter changed, added or left out): none below 5 letters, 1
// for 5 to 7 and 2 from 8, and the whole query no more than its length allows (AllowedEdits).
// No edit runs across a blank, and a word's first letter is as typed: ADELAIDE CBD is not
// near ADELAIDE BC, nor HUNTER VALLEY near WINTER VALLEY. A word of 3 or 4 letters may take
// the query's one edit beside a long word typed right (BYRON BEY), and an S added at the end of
// a word is no slip (AddsAnS). The query's last word may also be near
// the beginning of a word of the name, as a search finds a piece of a name (BRISBAIN is one edit
// from the BRISBAN of BRISBANE).
#ifndef NORV_ANSWERS_NEAR_WORDS_H_
#define NORV_ANSWERS_NEAR_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "answers/nearest_names.h"
#include "answers/spelling_folds.h"

namespace norv {

class NearWords {
 public:
  // How near a name is.
  struct Near {
    int distance = 0;  // the edits in all; MostEdits() + 1 when the name is not near
    // 0: the name is the corrected words; 1: it holds them as whole words; 2: it holds them
    // with the last one cut short. The nearest are listed in that order.
    int order = 0;
    NameSpan span;  // the piece of the name's key that the words are near
  };

  // `run`: the folded form of the query's name part, which must outlive the search. (The work
  // is in Read, so that the program holds one copy of it, not one for each kind of
  // constructor.)
  explicit NearWords(const FoldedText& run) : run_(run) { Read(); }

  // Whether the query may have near names at all: capital letters only, and a word of five.
  bool Applies() const { return mostEdits_ > 0; }
  int MostEdits() const { return mostEdits_; }

  // How near the folded `name` is (FoldName's key and word starts).
  Near Of(const FoldedText& name) const;

  // The first letter of the query's first word.
  char First() const { return run_.key[0]; }
  // Whether a folded word of a name (`restLetters`: the letters of all but its first) may be
  // the one that the query's first word is near, by its length, its letters and then its
  // edits: every name that Of finds near has such a word, so an index of the names' words
  // tells which names Of need be asked of (near_word_index.h).
  bool MayBeFirstWord(std::string_view word, uint32_t restLetters) const;
  // Of the letters of the first word but its first, how many a name's word near it may lack:
  // the quickest of those tests, for many words at once.
  uint32_t FirstRestLetters() const { return firstRestLetters_; }
  int FirstWordEdits() const;

 private:
  struct Word {
    uint8_t begin, end;
    int budget;
    bool shortEdit = false;  // a word of 3 or 4 letters, which may take the query's one edit
  };
  void Read();
  // The edits from query word `q` to name word `n`, or, where `cut` is given, to the nearest
  // of its beginnings (the longest of them, the whole word first), with `cut` set to its end.
  static int Edits(const char* q, size_t qLength, const char* n, size_t nLength, size_t* cut);
  // Whether Edits(q, qLength, n, nLength, cut) is `most` or fewer, where `beginning` says
  // whether a cut is given: the same answer, faster where it is no.
  static bool EditsWithin(const char* q, size_t qLength, const char* n, size_t nLength, int most,
                          bool beginning);
  // Whether query word `q` is the name's word `n` (of `nLength` letters, the word near its first
  // `piece`) with an S added at the end: a plural or a possessive names something else than a
  // slip would (the BLUE MOUNTAINS are no BLUE MOUNTAIN, nor BUNNINGS a BINNINGUP).
  bool AddsAnS(const Word& q, const char* n, size_t piece, size_t nLength) const;

  const FoldedText& run_;
  Word words_[FoldedCapacity / 2];
  size_t count_ = 0;
  int mostEdits_ = 0;
  // The letters of the first word but its first letter, and those of them it has twice.
  uint32_t firstRestLetters_ = 0, firstRestTwice_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAR_WORDS_H_
