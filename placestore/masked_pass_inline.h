// The passes that the record masks speed up (record_masks.h). A record is addressed by its
// offset in the stream, which the masks give: each group of 16 records starts at its group
// start, and each record's size is 4 bytes and its packed size. The stream is one buffer, so
// a record is read straight at its offset, seam or not. A block is entered (its listener
// called) only when a visited record first needs a byte of it, or at the end of the pass, so
// that the listener calls fall among the visits where the plain pass makes them.
//
// The fast path tests the 16 masks of a group at once with SSE2; the careful path tests them
// one by one, with the same result. A group in which no record is a candidate costs those
// tests and nothing else. With the masks a whole run of `norv maleny` takes 117 thousand
// instructions instead of 910, and `norv 4552` 298 thousand instead of 527 (callgrind).
#ifndef NORV_PLACESTORE_MASKED_PASS_INLINE_H_
#define NORV_PLACESTORE_MASKED_PASS_INLINE_H_

#include <cstdint>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "placestore/letter_sets.h"
#include "placestore/place_reader.h"
#include "placestore/place_reader_inline.h"

namespace norv {
namespace reader_internal {

// Enters blocks until the one that holds stream offset `last` has been entered. REQUIRES: the
// offset lies in the stream.
void EnterBlocksThrough(PlaceCursor& cursor, uint32_t last);
// Enters the blocks that are left and puts the cursor past the end of the data, where a pass
// over every record leaves it.
void EndMaskedPass(PlaceCursor& cursor);
// Any packed name of 1 to MostMaskedPackedSize bytes, piece by piece, cut at MaxNameLength.
void UnpackMaskedName(const uint8_t* packed, size_t size, const PlaceData& data, PlaceName& name);

// Bit j set for each of the GroupSize masks from `masks` that holds all of `letters`: the
// careful path, one mask at a time, for machines without SSE2 (and the tests' reference).
inline unsigned GroupCandidatesOneByOne(const uint32_t* masks, uint32_t letters) {
  unsigned bits = 0;
  for (uint32_t j = 0; j < GroupSize; ++j)
    if ((masks[j] & letters) == letters) bits |= 1u << j;
  return bits;
}

// The same. The fast path takes four masks to a vector and tests the group with no branch:
// 73 instructions fewer a group than one at a time, 83,000 in `norv maleny` (callgrind).
inline unsigned GroupCandidates(const uint32_t* masks, uint32_t letters) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(int(letters));
  auto holds = [&](int k) {
    __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 4 * k));
    return _mm_cmpeq_epi32(_mm_and_si128(words, want), want);
  };
  // All-ones or zero lanes narrow to all-ones or zero bytes, in order, for one movemask.
  const __m128i low = _mm_packs_epi32(holds(0), holds(1));
  const __m128i high = _mm_packs_epi32(holds(2), holds(3));
  return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
  return GroupCandidatesOneByOne(masks, letters);
#endif
}

// Bit j set for each of the GroupSize masks from `masks` whose packed name is longer than
// ClearNameMostBytes: no name filter is asked of those, and the pass visits them whatever a
// filter of the group says. (An empty packed name's mask holds the letters of the name before,
// which is its name: a filter of the group judges it by them.)
inline unsigned GroupLongNames(const uint32_t* masks) {
#if defined(__SSE2__)
  auto longer = [&](int k) {
    const __m128i sizes = _mm_srli_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 4 * k)), PackedSizeShift);
    return _mm_cmpgt_epi32(sizes, _mm_set1_epi32(int(ClearNameMostBytes)));
  };
  const __m128i low = _mm_packs_epi32(longer(0), longer(1));
  const __m128i high = _mm_packs_epi32(longer(2), longer(3));
  return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
  unsigned bits = 0;
  for (uint32_t j = 0; j < GroupSize; ++j)
    if (PackedSizeOf(masks[j]) > ClearNameMostBytes) bits |= 1u << j;
  return bits;
#endif
}

// The group filter of the passes that have none.
struct EveryLane {
  unsigned operator()(const uint32_t*, unsigned) const { return ~0u; }
};

// The offset of each of the GroupSize records from `masks` from the first one's: the sum of 4
// and the packed size over the records before it. Summed once for a group with a candidate,
// rather than stepped through up to each candidate: 9 instructions fewer per result line of
// `norv e` (callgrind). (Four at a time with SSE2 saves nothing more: measured, and left out.)
inline void GroupOffsets(const uint32_t* masks, uint32_t (&offsets)[GroupSize]) {
  uint32_t offset = 0;
  for (uint32_t j = 0; j < GroupSize; ++j) {
    offsets[j] = offset;
    offset += RecordOverhead + PackedSizeOf(masks[j]);
  }
}

// One pass's reading of records by offset: fills the record for a visit as ReadPlace would.
class MaskedReader {
 public:
  MaskedReader(PlaceCursor& cursor, PlaceRecord& record)
      : cursor_(cursor), record_(record), masks_(*cursor.data->masks) {}

  const RecordMasks& masks() const { return masks_; }

  // Visits record `index`, whose header is at stream offset `offset`; whether the pass goes on.
  template <typename Visit>
  bool VisitAt(uint32_t index, uint32_t offset, Visit& visit) {
    const uint8_t* const header = masks_.stream + offset;
    const uint32_t size = PackedSizeOf(masks_.masks[index]);
    // The record that holds the name: this one, or for an empty packed name the nearest one
    // before it with a name of its own; found backwards by the sizes.
    uint32_t source = index;
    uint32_t sourceOffset = offset;
    if (size == 0) [[unlikely]] {  // asked only here: 12 instructions fewer a visit
      while (source > 0 && PackedSizeOf(masks_.masks[source]) == 0) {
        --source;
        sourceOffset -= RecordOverhead + PackedSizeOf(masks_.masks[source]);
      }
    }
    if (source != named_) {
      UnpackNameOf(source, sourceOffset);
      named_ = source;
    }
    const uint32_t terminator = offset + RecordHeaderSize + size;
    if (terminator >= enteredEnd_) [[unlikely]] {
      EnterBlocksThrough(cursor_, terminator);
      const uint32_t blockSize = cursor_.data->blockSize;
      blockStart_ = uint32_t(cursor_.blocksEntered - 1) * blockSize;
      enteredEnd_ =
          cursor_.blocksEntered == BlockCount ? UINT32_MAX : cursor_.blocksEntered * blockSize;
    }
    cursor_.position = uint16_t(terminator + 1 - blockStart_ + 1);
    record_.postcode = uint16_t(header[0] | header[1] << 8);
    record_.state = header[2];
    return visit(std::as_const(record_));
  }

 private:
  void UnpackNameOf(uint32_t index, uint32_t offset) {
    const uint32_t size = PackedSizeOf(masks_.masks[index]);
    const uint8_t* const packed = masks_.stream + offset + RecordHeaderSize;
    const PieceTable* pieces = cursor_.data->pieces;
    if (size == 0)
      record_.name.length = 0;  // the first record, with no name before it
    else if (size <= FastMostPieces && pieces != nullptr)
      UnpackClearName(packed, size, *pieces, record_.name);
    else
      UnpackMaskedName(packed, size, *cursor_.data, record_.name);
  }

  PlaceCursor& cursor_;
  PlaceRecord& record_;
  const RecordMasks& masks_;
  uint32_t named_ = UINT32_MAX;  // the record whose name record_ holds
  // The stream offsets where the current block starts and where the entered blocks end.
  uint32_t blockStart_ = 0;
  uint32_t enteredEnd_ = 0;
};

}  // namespace reader_internal

// A filter of ForEachNameCandidate is asked with the record's postcode and packed name, and
// also with the letters its mask holds where it takes them (the answers' pass, which reads them
// there rather than from the packed bytes).
template <typename GroupFilter, typename MayMatch, typename Visit>
bool ForEachNameCandidate(PlaceCursor& cursor, PlaceRecord& record, NameWants wants,
                          GroupFilter&& mayMatchGroup, MayMatch&& mayMatch, Visit&& visit) {
  using namespace reader_internal;
  const uint32_t letters = wants.letters;
  if (cursor.data->masks == nullptr || cursor.blocksEntered != 0) {
    if constexpr (std::is_invocable_v<MayMatch&, uint16_t, const uint8_t*, size_t, uint32_t>) {
      // Without the masks every letter is taken as held.
      auto withoutMasks = [&](uint16_t postcode, const uint8_t* packed, size_t size) {
        return mayMatch(postcode, packed, size, LetterBits);
      };
      return ForEachCandidate(cursor, record, withoutMasks, visit);
    } else {
      return ForEachCandidate(cursor, record, mayMatch, visit);
    }
  }
  MaskedReader reader(cursor, record);
  const RecordMasks& m = reader.masks();
  const uint32_t groups = m.GroupCount();
  const uint8_t* const stream = m.stream;
  // Where the letter sets are kept, the sets wanted, ANDed for 64 records (four groups) at a
  // time.
  const uint64_t* wanted[MostSetsWanted];
  const int wantedCount = SetsWanted(*cursor.data, letters, wants.holds, wanted);
  static_assert(4 * GroupSize == 64);
  uint64_t four = 0;
  for (uint32_t g = 0; g < groups; ++g) {
    const uint32_t* const masks = m.masks + g * GroupSize;
    unsigned candidates;
    if (wantedCount > 0) {
      if (g % 4 == 0) {
        four = wanted[0][g / 4];
        for (int k = 1; k < wantedCount; ++k) four &= wanted[k][g / 4];
        if (four == 0) {
          g += 3;
          continue;
        }
      }
      candidates = unsigned(four >> (g % 4 * GroupSize)) & 0xffffu;
    } else {
      candidates = GroupCandidates(masks, letters);
      if (g + 1 == groups) candidates &= (2u << ((m.recordCount - 1) % GroupSize)) - 1;
    }
    if (candidates == 0) continue;
    if constexpr (!std::is_same_v<std::decay_t<GroupFilter>, EveryLane>) {
      const unsigned passed = mayMatchGroup(masks, candidates);
      if (passed != ~0u) candidates &= passed | GroupLongNames(masks);
      if (candidates == 0) continue;
    }
    uint32_t offsets[GroupSize];
    GroupOffsets(masks, offsets);
    for (; candidates != 0; candidates &= candidates - 1) {
      const uint32_t j = uint32_t(__builtin_ctz(candidates));
      const uint32_t offset = m.groupStarts[g] + offsets[j];
      const uint32_t size = PackedSizeOf(masks[j]);
      // An empty packed name has the letters of the name before, which the filter need not see
      // again: such a record is visited, and the visit decides.
      if constexpr (std::is_invocable_v<MayMatch&, uint16_t, const uint8_t*, size_t, uint32_t>) {
        if (size > 0 && size <= ClearNameMostBytes &&
            !mayMatch(uint16_t(stream[offset] | stream[offset + 1] << 8),
                      stream + offset + RecordHeaderSize, size_t(size), masks[j] & LetterBits))
          continue;
      } else {
        if (size > 0 && size <= ClearNameMostBytes &&
            !mayMatch(uint16_t(stream[offset] | stream[offset + 1] << 8),
                      stream + offset + RecordHeaderSize, size_t(size)))
          continue;
      }
      if (!reader.VisitAt(g * GroupSize + j, offset, visit)) return false;
    }
  }
  EndMaskedPass(cursor);
  return true;
}

template <typename MayMatch, typename Visit>
bool ForEachNameCandidate(PlaceCursor& cursor, PlaceRecord& record, NameWants wants,
                          MayMatch&& mayMatch, Visit&& visit) {
  return ForEachNameCandidate(cursor, record, wants, reader_internal::EveryLane(),
                              std::forward<MayMatch>(mayMatch), std::forward<Visit>(visit));
}

template <typename MayMatch, typename Visit>
bool ForEachCodeCandidate(PlaceCursor& cursor, PlaceRecord& record, MayMatch&& mayMatch,
                          Visit&& visit) {
  using namespace reader_internal;
  if (cursor.data->masks == nullptr || cursor.blocksEntered != 0) {
    auto mayMatchRecord = [&](uint16_t postcode, const uint8_t*, size_t) {
      return mayMatch(postcode);
    };
    return ForEachCandidate(cursor, record, mayMatchRecord, visit);
  }
  MaskedReader reader(cursor, record);
  const RecordMasks& m = reader.masks();
  // Every record's postcode is tested, at the offset that the sizes before it give: a chain of
  // additions rather than of loads, which the processor runs ahead of the tests.
  const uint32_t* const masks = m.masks;
  const uint8_t* const stream = m.stream;
  const uint32_t count = m.recordCount;
  // The visit out of line: kept out it leaves this loop its registers, 36,000 instructions
  // fewer in a run of `norv 4552` (callgrind). The name search takes it inline, where a dense
  // query (`norv e`) visits most records, and saves 28 instructions a visit.
  auto visitAt = [&](uint32_t index, uint32_t at) __attribute__((noinline)) {
    return reader.VisitAt(index, at, visit);
  };
  uint32_t offset = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* const header = stream + offset;
    if (mayMatch(uint16_t(header[0] | header[1] << 8))) [[unlikely]]
      if (!visitAt(i, offset)) return false;
    offset += RecordOverhead + PackedSizeOf(masks[i]);
  }
  EndMaskedPass(cursor);
  return true;
}

}  // namespace norv

#endif  // NORV_PLACESTORE_MASKED_PASS_INLINE_H_
