// The substring searches: the plain one, and one built for place names, which a name search
// runs for each candidate.
#ifndef NORV_TEXT_BUFFER_SEARCH_H_
#define NORV_TEXT_BUFFER_SEARCH_H_

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norv {

// The 1-based position of the first occurrence of `query` in `text`, compared code for code;
// 0 when there is none. REQUIRES: query is not empty.
inline size_t FirstOccurrence(std::string_view text, std::string_view query) {
  if (query.size() > text.size()) return 0;
  const char first = query[0];
  const size_t last = text.size() - query.size();
  for (size_t i = 0; i <= last; ++i) {
    if (text[i] == first &&
        std::memcmp(text.data() + i + 1, query.data() + 1, query.size() - 1) == 0)
      return i + 1;
  }
  return 0;
}

// FirstOccurrence (above) for a text at the start of a buffer of `Capacity` bytes, every one of
// them readable, whatever the text's length: a PlaceName, whose buffer of NameBufferSize bytes
// is far longer than any name. Sixteen positions at a time are tested for the query's first two
// characters (with SSE2), reading up to 17 bytes past a position, and only a position that
// holds both goes on to a full compare. The result is FirstOccurrence's, always.
class BufferSearch {
 public:
  // REQUIRES: query is not empty and outlives the search.
  explicit BufferSearch(std::string_view query) : query_(query) {
#if defined(__SSE2__)
    first_ = _mm_set1_epi8(query[0]);
    second_ = _mm_set1_epi8(query.size() > 1 ? query[1] : 0);
    // A one-character query has no second character to test: every position passes that test.
    anySecond_ = query.size() > 1 ? _mm_setzero_si128() : _mm_set1_epi8(-1);
#endif
  }

  template <size_t Capacity>
  size_t FirstOccurrence(const char (&buffer)[Capacity], size_t length) const {
    // The last position where a match can start; it wraps round to a huge value when the
    // query is longer than the text, so one test finds the short text that fits it.
    const size_t last = length - query_.size();
#if defined(__SSE2__)
    // A short name, decided here with no loop in the common cases: none of its positions
    // holds the query's first two characters (a miss), or the first that does holds the whole
    // query (a hit, at the first occurrence, since no earlier position can start one). Taking
    // the hit here as well saves 48 instructions per result line (callgrind, `norv e`).
    if constexpr (Capacity >= 17)
      if (last < 16) {
        const unsigned marks = Marks(buffer) & ((2u << last) - 1);  // positions 0 to last
        if (marks == 0) return 0;
        const size_t first = size_t(__builtin_ctz(marks));
        if (MatchesFromThird(buffer + first)) return first + 1;
        return FirstOccurrenceUpTo(buffer, last);
      }
#endif
    if (query_.size() > length) return 0;
    return FirstOccurrenceUpTo(buffer, last);
  }

 private:
  // The whole search, out of line so that a scan loop around the quick test above keeps its
  // registers.
  template <size_t Capacity>
  [[gnu::noinline]] size_t FirstOccurrenceUpTo(const char (&buffer)[Capacity], size_t last) const {
    size_t i = 0;
#if defined(__SSE2__)
    // Each step reads the 16 positions from i and the byte after them.
    for (; i + 17 <= Capacity; i += 16) {
      unsigned marks = Marks(buffer + i);
      const bool lastStep = last - i < 16;
      if (lastStep) marks &= (2u << (last - i)) - 1;  // positions i to last
      for (; marks != 0; marks &= marks - 1) {
        size_t at = i + size_t(__builtin_ctz(marks));
        if (MatchesFromThird(buffer + at)) return at + 1;
      }
      if (lastStep) return 0;
    }
#endif
    for (; i <= last; ++i) {
      if (buffer[i] == query_[0] && (query_.size() == 1 || buffer[i + 1] == query_[1]) &&
          MatchesFromThird(buffer + i))
        return i + 1;
    }
    return 0;
  }

#if defined(__SSE2__)
  // A bit for each of the 16 positions from `text` that holds the query's first two
  // characters; reads 17 bytes.
  unsigned Marks(const char* text) const {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 1));
    __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(here, first_),
                                 _mm_or_si128(_mm_cmpeq_epi8(next, second_), anySecond_));
    return unsigned(_mm_movemask_epi8(hits));
  }
#endif

  bool MatchesFromThird(const char* text) const {
    return query_.size() <= 2 || std::memcmp(text + 2, query_.data() + 2, query_.size() - 2) == 0;
  }

  std::string_view query_;
#if defined(__SSE2__)
  __m128i first_, second_, anySecond_;
#endif
};

}  // namespace norv

#endif  // NORV_TEXT_BUFFER_SEARCH_H_
