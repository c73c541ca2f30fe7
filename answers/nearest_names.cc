#include "answers/nearest_names.h"

#include <algorithm>
#include <cstring>

namespace norv {

int AllowedEdits(size_t letters) {
  if (letters < 5) return 0;
  return letters < 8 ? 1 : 2;
}

void NearestSearch::Read() {
  const std::string_view query = query_;
  applies_ = query.size() >= 5 && query.size() <= MostLetters &&
             std::all_of(query.begin(), query.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!applies_) return;
  mostEdits_ = AllowedEdits(query.size());
  for (size_t i = 0; i < query.size(); ++i) letters_ |= uint32_t(1) << (query[i] - 'A');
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

}  // namespace norv
