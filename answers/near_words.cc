#include "answers/near_words.h"

#include <algorithm>

namespace norv {

void NearWords::Read() {
  const FoldedText& run = run_;
  if (run.overflow || run.length == 0 || run.length > NearestSearch::MostLetters) return;
  int budget = 0;
  for (size_t i = 0; i < run.length; ++i) {
    if (run.key[i] < 'A' || run.key[i] > 'Z') return;
    if (i == 0 || run.wordStart[i]) words_[count_++] = {uint8_t(i), uint8_t(i), 0};
    Word& word = words_[count_ - 1];
    word.end = uint8_t(i + 1);
    word.budget = AllowedEdits(word.end - word.begin);
  }
  for (size_t k = 0; k < count_; ++k) budget += words_[k].budget;
  // Beside a word of five letters or more, a short word may take the query's one edit (BYRON
  // BEY, NOOSA HEDS): the long word, exact, says which place is meant.
  if (budget > 0) {
    for (size_t k = 0; k < count_; ++k) {
      const size_t letters = words_[k].end - words_[k].begin;
      if (words_[k].budget == 0 && letters >= 3) words_[k].shortEdit = true;
    }
  }
  mostEdits_ = std::min(budget, AllowedEdits(run.length));
}

int NearWords::Edits(const char* q, size_t qLength, const char* n, size_t nLength, size_t* cut) {
  // The plain table of edits, a row at a time; row[j]: from the query's first i letters to
  // the name's first j.
  int row[FoldedCapacity + 1], next[FoldedCapacity + 1];
  for (size_t j = 0; j <= nLength; ++j) row[j] = int(j);
  for (size_t i = 1; i <= qLength; ++i) {
    next[0] = int(i);
    for (size_t j = 1; j <= nLength; ++j)
      next[j] =
          std::min({row[j - 1] + (q[i - 1] == n[j - 1] ? 0 : 1), row[j] + 1, next[j - 1] + 1});
    std::copy(next, next + nLength + 1, row);
  }
  if (cut == nullptr) return row[nLength];
  // Of the beginnings at the fewest edits the longest, the whole word first.
  size_t best = nLength;
  for (size_t j = nLength; j-- > 0;)
    if (row[j] < row[best]) best = j;
  *cut = best;
  return row[best];
}

bool NearWords::AddsAnS(const Word& q, const char* n, size_t piece, size_t nLength) const {
  const char* word = run_.key + q.begin;
  const size_t length = q.end - q.begin;
  if (length < 2 || word[length - 1] != 'S' || n[piece - 1] == 'S') return false;
  // Near only a beginning of the name's word, the S stands where the name goes on otherwise.
  if (piece < nLength) return true;
  return Edits(word + 1, length - 2, n + 1, nLength - 1, nullptr) <
         Edits(word + 1, length - 1, n + 1, nLength - 1, nullptr);
}

NearWords::Near NearWords::Of(const FoldedText& name) const {
  Near best;
  best.distance = mostEdits_ + 1;
  best.order = 3;
  if (!Applies()) return best;
  // The name's words: where each begins.
  uint8_t starts[FoldedCapacity + 1];
  size_t words = 0;
  for (size_t i = 0; i < name.length; ++i)
    if (i == 0 || name.wordStart[i]) starts[words++] = uint8_t(i);
  starts[words] = uint8_t(name.length);
  for (size_t j = 0; j + count_ <= words; ++j) {
    int total = 0;
    size_t cut = 0;
    bool shortEdited = false;
    for (size_t k = 0; k < count_ && total <= mostEdits_; ++k) {
      const Word& q = words_[k];
      const size_t begin = starts[j + k], end = starts[j + k + 1];
      // The first letter as typed.
      if (run_.key[q.begin] != name.key[begin]) {
        total = mostEdits_ + 1;
        break;
      }
      const bool last = k + 1 == count_;
      const int edits = Edits(run_.key + q.begin + 1, q.end - q.begin - 1, name.key + begin + 1,
                              end - begin - 1, last ? &cut : nullptr);
      if (last) cut += begin + 1;
      const int budget = q.shortEdit ? 1 : q.budget;
      shortEdited = shortEdited || (q.shortEdit && edits > 0);
      const bool plural =
          edits > 0 && AddsAnS(q, name.key + begin, (last ? cut : end) - begin, end - begin);
      total += edits > budget || plural ? mostEdits_ + 1 : edits;
    }
    if (total > mostEdits_ || (shortEdited && total > 1)) continue;
    const bool whole = cut == starts[j + count_];
    const int order = whole ? (j == 0 && j + count_ == words ? 0 : 1) : 2;
    if (total < best.distance || (total == best.distance && order < best.order))
      best = {total, order, {starts[j], cut}};
  }
  return best;
}

}  // namespace norv
