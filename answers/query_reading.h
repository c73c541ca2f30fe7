// The query as every reading takes it, read once before any pass: how the search read it, its
// place words, and each run of its name folded and made ready for the nearest names.
#ifndef NORV_ANSWERS_QUERY_READING_H_
#define NORV_ANSWERS_QUERY_READING_H_

#include <cstdint>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "answers/near_words.h"
#include "answers/nearest_names.h"
#include "answers/place_words.h"
#include "answers/spelling_folds.h"
#include "placestore/place_reader.h"

namespace norv {

// How the search read the query: as a name, or as a number it looked for in the postcodes.
enum class QueryKind : uint8_t { Name, Postcode };

struct QueryReading {
  // REQUIRES: `query` is a Query (upper case, words joined by single blanks) and outlives this.
  // (The work is in Read, so that the program holds one copy of it, not one for each kind of
  // constructor.)
  QueryReading(std::string_view text, QueryKind kind) : query(text) { Read(kind); }
  QueryReading(const QueryReading&) = delete;
  QueryReading& operator=(const QueryReading&) = delete;

  std::string_view query;
  // The query made plain (plain_query.h): what the readings read. Empty where nothing of a
  // place is left in it.
  WorkText plain;
  // A number as typed has no place words: only the readings of numbers read it. One with marks
  // around it is place words.
  bool byPostcode = false;
  PlaceWords words;
  // For each run of the name, its folded form and its search for near names (an empty one
  // where the run is no word of letters).
  FoldedText folded[PlaceWords::MostRuns];
  std::optional<NearestSearch> nearest[PlaceWords::MostRuns];
  // The whole name part's search for near names word by word, where it has a name part.
  std::optional<NearWords> near;

  // Whether a word of `name` begins with the first character of a run's folded form, as
  // FoldNameKey reads its words (after a blank or a hyphen, past an apostrophe or a full stop):
  // a folded or a near match begins so, for the folds keep a word's first letter.
  // Inline: the pass asks it of most names. With SSE2 the name's characters are tested 16 at
  // once, from the whole buffer (the words' ends, the marks, the first characters as bits),
  // which costs a third of a loop over them in `norv a a a a a a a aaa 0800` (callgrind).
  bool BeginsAWord(const PlaceName& name) const {
#if defined(__SSE2__)
    static_assert(NameBufferSize >= 3 * 16 && MaxNameLength <= 48);
    uint64_t parts = 0, marks = 0, firsts = 0;
    for (size_t k = 0; k * 16 < name.length; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.chars + 16 * k));
      auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
      __m128i first = _mm_setzero_si128();
      for (size_t i = 0; i < firstCount_; ++i) first = _mm_or_si128(first, is(firstChars_[i]));
      auto bits = [&](__m128i m) { return uint64_t(unsigned(_mm_movemask_epi8(m))) << (16 * k); };
      parts |= bits(_mm_or_si128(is(' '), is('-')));
      marks |= bits(_mm_or_si128(is('\''), is('.')));
      firsts |= bits(first);
    }
    // A word starts at the name's start and after each blank or hyphen, and moves past the
    // marks there.
    uint64_t starts = 1 | parts << 1;
    for (uint64_t moved; (moved = starts & marks) != 0;) starts = (starts & ~moved) | moved << 1;
    return (starts & firsts & ((uint64_t(1) << name.length) - 1)) != 0;
#else
    const char *at = name.chars, *const end = at + name.length;
    while (at < end) {
      while (at < end && (*at == '\'' || *at == '.')) ++at;
      if (at < end && firstChar_[uint8_t(*at)]) return true;
      while (at < end && *at != ' ' && *at != '-') ++at;
      ++at;
    }
    return false;
#endif
  }

  // The letters of the runs' first characters, or 0 where one of them is no letter A to Z:
  // where it is not 0, a name of which no word begins with one of them does not begin a word
  // as BeginsAWord asks.
  uint32_t FirstLetters() const {
    uint32_t letters = 0;
    for (size_t i = 0; i < firstCount_; ++i) {
      if (LetterBit(firstChars_[i]) == 0) return 0;
      letters |= LetterBit(firstChars_[i]);
    }
    return letters;
  }

 private:
  void Read(QueryKind kind);

  bool firstChar_[256] = {};                    // the first characters of the runs' folded forms
  char firstChars_[PlaceWords::MostRuns] = {};  // the same, each once
  size_t firstCount_ = 0;
};

}  // namespace norv

#endif  // NORV_ANSWERS_QUERY_READING_H_
