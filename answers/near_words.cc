#include "answers/near_words.h"

#include <algorithm>

#include "placestore/record_masks.h"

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
  for (size_t i = words_[0].begin + 1; i < words_[0].end; ++i) {
    const uint32_t letter = LetterBit(run.key[i]);
    firstRestTwice_ |= firstRestLetters_ & letter;
    firstRestLetters_ |= letter;
  }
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

int NearWords::FirstWordEdits() const {
  const Word& q = words_[0];
  return std::min(q.shortEdit ? 1 : q.budget, mostEdits_);
}

bool NearWords::MayBeFirstWord(std::string_view word, uint32_t restLetters) const {
  const Word& q = words_[0];
  const char* const text = run_.key + q.begin;
  const size_t rest = q.end - q.begin - 1;
  if (!Applies() || word.empty() || word[0] != text[0]) return false;
  const int most = FirstWordEdits();
  // Only the last word may be near a beginning of the name's word.
  const bool last = count_ == 1;
  const size_t nameRest = word.size() - 1;
  if (nameRest + size_t(most) < rest || (!last && nameRest > rest + size_t(most))) return false;
  // Each of the query word's letters that the name's word lacks takes an edit, twice for a
  // letter the query has twice.
  const uint32_t lacking = firstRestLetters_ & ~restLetters;
  if (CountOfLetters(lacking) + CountOfLetters(lacking & firstRestTwice_) > most) return false;
  return EditsWithin(text + 1, rest, word.data() + 1, nameRest, most, last);
}

bool NearWords::EditsWithin(const char* q, size_t qLength, const char* n, size_t nLength, int most,
                            bool beginning) {
  const size_t band = size_t(most);
  // A length apart by more than `most` takes more edits; a beginning can be no longer.
  if (nLength + band < qLength || (!beginning && nLength > qLength + band)) return false;
  // Edits' table, but only the cells within `most` of its diagonal (any other is further),
  // stopped at a row of which none is within `most`: the edits only grow from row to row. Each
  // row reads only cells that the row before wrote, so two rows take turns.
  constexpr int Far = FoldedCapacity;
  int rows[2][FoldedCapacity + 2];
  int *row = rows[0], *next = rows[1];
  for (size_t j = 0; j <= nLength + 1; ++j) row[j] = j <= band ? int(j) : Far;
  for (size_t i = 1; i <= qLength; ++i) {
    const size_t from = i > band ? i - band : 1;
    const size_t to = std::min(nLength, i + band);
    int left = i <= band ? int(i) : Far;
    int least = left;
    next[from - 1] = left;
    for (size_t j = from; j <= to; ++j) {
      int cell = row[j - 1] + (q[i - 1] == n[j - 1] ? 0 : 1);
      if (row[j] + 1 < cell) cell = row[j] + 1;
      if (left + 1 < cell) cell = left + 1;
      next[j] = left = cell;
      if (cell < least) least = cell;
    }
    if (least > most) return false;
    next[to + 1] = Far;
    std::swap(row, next);
  }
  // Past the first test, the last row holds one within `most`, and its last cell is in the band.
  return beginning || row[nLength] <= most;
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
