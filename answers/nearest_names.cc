#include "answers/nearest_names.h"

#include <algorithm>
#include <cstring>

namespace norv {

int AllowedEdits(size_t letters) {
  if (letters < 5) return 0;
  return letters < 8 ? 1 : 2;
}

NearestSearch::NearestSearch(std::string_view query) : query_(query) {
  applies_ = query.size() >= 5 && query.size() <= MostLetters &&
             std::all_of(query.begin(), query.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!applies_) return;
  mostEdits_ = AllowedEdits(query.size());
  for (size_t i = 0; i < query.size(); ++i) {
    masks_[uint8_t(query[i])] |= uint64_t(1) << i;
    letters_ |= uint32_t(1) << (query[i] - 'A');
  }
  lettersNeeded_ = __builtin_popcount(letters_) - mostEdits_;
  const size_t pieces = size_t(mostEdits_) + 1;
  for (size_t k = 0; k < pieces; ++k) {
    pieceStart_[k] = query.size() * k / pieces;
    pieceEnd_[k] = query.size() * (k + 1) / pieces;
    for (size_t i = pieceStart_[k]; i < pieceEnd_[k]; ++i)
      pieceLetters_[k] |= uint32_t(1) << (query[i] - 'A');
  }
}

// Every piece has two letters at least (a query of 5 to 7 letters has two pieces, one of 8 or
// more three), so each position is tested on its first two before anything else.
bool NearestSearch::MayBeNear(std::string_view name) const {
  for (int k = 0; k <= mostEdits_; ++k) {
    const char* piece = query_.data() + pieceStart_[k];
    const size_t length = pieceEnd_[k] - pieceStart_[k];
    if (length > name.size()) continue;
    const char* text = name.data();
    for (size_t i = 0; i + length <= name.size(); ++i) {
      if (text[i] == piece[0] && text[i + 1] == piece[1] &&
          std::memcmp(text + i + 2, piece + 2, length - 2) == 0)
        return true;
    }
  }
  return false;
}

// Shift-and with errors (Wu and Manber): bit i of states[d] says that the query's first i + 1
// letters match a piece of the name that ends at the current letter, with at most d edits.
int NearestSearch::Distance(std::string_view name, const bool* wordStarts) const {
  if (!applies_ || !MayBeNear(name)) return mostEdits_ + 1;
  const int any = AnyPieceDistance(name);
  if (wordStarts == nullptr || any > mostEdits_) return any;
  return TableDistance(name, wordStarts, nullptr);
}

int NearestSearch::AnyPieceDistance(std::string_view name) const {
  const uint64_t last = uint64_t(1) << (query_.size() - 1);
  uint64_t states[3];
  for (int d = 0; d <= mostEdits_; ++d) states[d] = (uint64_t(1) << d) - 1;
  int best = mostEdits_ + 1;
  // A query whose last letters are left out ends a match before the name ends.
  for (int d = 0; d <= mostEdits_; ++d)
    if (states[d] & last) best = std::min(best, d);
  for (char c : name) {
    const uint64_t mask = masks_[uint8_t(c)];
    uint64_t before = states[0];
    states[0] = ((states[0] << 1) | 1) & mask;
    for (int d = 1; d <= mostEdits_; ++d) {
      const uint64_t old = states[d];
      // a match, a letter changed, a letter of the query left out, a letter added
      states[d] =
          (((old << 1) | 1) & mask) | ((before << 1) | 1) | ((states[d - 1] << 1) | 1) | before;
      before = old;
    }
    for (int d = 0; d < best && d <= mostEdits_; ++d)
      if (states[d] & last) best = d;
    if (best == 0) break;
  }
  return best;
}

NameSpan NearestSearch::Span(std::string_view name, int distance, const bool* wordStarts) const {
  NameSpan span;
  if (TableDistance(name, wordStarts, &span) != distance) return {0, 0};
  return span;
}

// Of the pieces at the distance that end at one letter, the one that begins first: a letter
// the query leaves out at its start stands in the piece.
int NearestSearch::TableDistance(std::string_view name, const bool* wordStarts,
                                 NameSpan* span) const {
  const size_t m = query_.size(), n = name.size();
  // cost[i][j]: edits from the query's first i letters to a piece of the name ending at j;
  // start[i][j]: where that piece begins.
  static constexpr size_t Most = MostLetters + 1;
  static constexpr size_t MostName = 256;
  static constexpr int Far = 1 << 20;
  if (n >= MostName) return mostEdits_ + 1;
  static int cost[Most][MostName];
  static size_t start[Most][MostName];
  for (size_t j = 0; j <= n; ++j) {
    // A piece begins at a word start, or takes the letters after it as added ones.
    const bool begins = wordStarts == nullptr || (j < n && wordStarts[j]);
    cost[0][j] = begins ? 0 : (j == 0 ? Far : cost[0][j - 1] + 1);
    start[0][j] = begins || j == 0 ? j : start[0][j - 1];
  }
  for (size_t i = 1; i <= m; ++i) {
    cost[i][0] = cost[i - 1][0] + 1;
    start[i][0] = 0;
    for (size_t j = 1; j <= n; ++j) {
      int best = cost[i - 1][j - 1] + (query_[i - 1] == name[j - 1] ? 0 : 1);
      size_t from = start[i - 1][j - 1];
      if (cost[i - 1][j] + 1 < best || (cost[i - 1][j] + 1 == best && start[i - 1][j] < from)) {
        best = cost[i - 1][j] + 1;
        from = start[i - 1][j];
      }
      if (cost[i][j - 1] + 1 < best || (cost[i][j - 1] + 1 == best && start[i][j - 1] < from)) {
        best = cost[i][j - 1] + 1;
        from = start[i][j - 1];
      }
      cost[i][j] = best;
      start[i][j] = from;
    }
  }
  int distance = Far;
  for (size_t j = 0; j <= n; ++j) distance = std::min(distance, cost[m][j]);
  if (distance > mostEdits_) return mostEdits_ + 1;
  if (span != nullptr) {
    // The first piece at the distance, taken on as far as pieces that end one letter later
    // keep it (PARRAMATA in PARRAMATTA: PARRAMAT, PARRAMATT and PARRAMATTA are all 1 edit
    // away).
    size_t j = 0;
    while (cost[m][j] != distance) ++j;
    while (j < n && cost[m][j + 1] == distance) ++j;
    *span = {start[m][j], j};
  }
  return distance;
}

}  // namespace norv
