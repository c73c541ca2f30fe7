// The words of every name in the compiled list, folded as the nearest names read them
// (FoldNameKey), each word once with the records whose names hold it: kept for a run of many
// queries (norv --csv), where the nearest names' pass then visits only the records of which a
// word may be the one that the query's first word is near, rather than every name that the
// letter filters let through. Made in two folds of every name (some 34 million instructions), it
// saves about a million on each query that comes to the nearest names: so it is made only once
// the run has come to them often enough to pay for it, and a run of one query does without.
#ifndef NORV_ANSWERS_NEAR_WORD_INDEX_H_
#define NORV_ANSWERS_NEAR_WORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "answers/name_pass.h"
#include "placestore/place_data.h"

namespace norv {

class NearWordIndex {
 public:
  // How many times a run asks before the index is made (For).
  static constexpr uint32_t AsksBeforeMaking = 32;

  // Says that the run answers many queries; called before the first. The index is made on
  // the `after`-th asking after that, and kept.
  static void KeepThroughTheRun(uint32_t after = AsksBeforeMaking) {
    keepThroughTheRun_ = true;
    asksLeft_ = after;
  }

  // The index of `places` where the run keeps one (the compiled list, in a run of many
  // queries, once it has asked often enough), or null.
  static NearWordIndex* For(const PlaceData& places);

  // Whether a folded word of a name may be the one a query's word is near: the word, and the
  // letters of all but its first (bit c - 'A' for letter c).
  using MayBeNear = FunctionRef<bool(std::string_view word, uint32_t restLetters)>;

  // The records of which a word begins with `first`, lacks no more than `mayLack` of `letters`
  // in the rest of it, and passes `mayBeNear`: bit r % GroupSize of element r / GroupSize for
  // record r, one element for each group of the records' masks. Good until the next call.
  const uint16_t* RecordsWithWord(char first, uint32_t letters, int mayLack, MayBeNear mayBeNear);

  // Where the index could not be made (a list of more words than it holds), it is empty, and
  // the passes do without it.
  bool Made() const { return made_; }

 private:
  struct Word {
    uint32_t chars;     // where its text begins in chars_
    uint32_t postings;  // where its records begin in postings_; they end where the next's begin
    uint32_t restLetters;
    uint8_t length;
  };

  explicit NearWordIndex(const PlaceData& places);

  static inline bool keepThroughTheRun_ = false;
  static inline uint32_t asksLeft_ = 0;
  bool made_ = false;
  std::unique_ptr<char[]> chars_;
  std::unique_ptr<Word[]> words_;         // grouped by first letter, A to Z, then the rest
  uint32_t firstWord_[27] = {};           // where each first letter's words begin; [26]: the end
  std::unique_ptr<uint32_t[]> postings_;  // record indexes, grouped by word, in stored order
  std::unique_ptr<uint16_t[]> marked_;    // RecordsWithWord's answer
  uint32_t groups_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_NEAR_WORD_INDEX_H_
