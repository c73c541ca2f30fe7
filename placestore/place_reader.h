// Sequential reading of the packed place data (see place_data.h for the byte format).
//
// One PlaceCursor makes one pass, first record to last; ReadPlace fills one PlaceRecord in
// place. Each time the cursor enters a block it calls its BlockListener with the number of
// blocks already finished (0, 1, 2), before it returns the record that reaches into that block.
#ifndef NORV_PLACESTORE_PLACE_READER_H_
#define NORV_PLACESTORE_PLACE_READER_H_

#include <cstdint>
#include <string_view>

#include "placestore/place_data.h"

namespace norv {

// A name of 0 to MaxNameLength characters, upper case. The buffer is larger than any name: the
// reader copies each piece as a whole 16-byte slot and cuts the length once per name, and this
// is room for the most such copies can write for any name it reads that way (at most 15
// pieces, see place_reader_inline.h). Searches may read the whole buffer (buffer_search.h).
inline constexpr size_t NameBufferSize = 256;

struct PlaceName {
  uint8_t length = 0;
  char chars[NameBufferSize] = {};

  std::string_view view() const { return {chars, length}; }
};

// One place as the reader hands it out.
struct PlaceRecord {
  uint16_t postcode = 0;
  uint8_t state = 0;
  PlaceName name;
};

class BlockListener {
 public:
  virtual void BlockEntered(uint16_t finished) = 0;

 protected:
  ~BlockListener() = default;
};

struct PlaceCursor {
  explicit PlaceCursor(BlockListener& listener, const PlaceData& data = CompiledPlaceData())
      : data(&data), listener(&listener) {}

  const PlaceData* data;
  BlockListener* listener;
  uint16_t blocksEntered = 0;
  const uint8_t* currentBlock = nullptr;
  uint16_t position = 1;  // 1-based position of the next byte in currentBlock
  uint16_t currentSize = 0;
  uint16_t tailLimit = 0;
};

// Reads the next record into `record` and moves the cursor past it. Returns false once the data
// has ended, and for every call after that.
inline bool ReadPlace(PlaceCursor& cursor, PlaceRecord& record);

// Calls `visit(record)` for each record the cursor has left, in order, with `record` filled as
// ReadPlace fills it: the same as a loop over ReadPlace, with the cursor kept in registers. The
// cursor is past each record when `visit` sees it. `visit` returns whether the pass goes on:
// once it returns false, no record more is read and the listener is not called again. Returns
// true when the pass has reached the end of the data, false when a visit stopped it.
template <typename Visit>
bool ForEachPlace(PlaceCursor& cursor, PlaceRecord& record, Visit&& visit);

// The same for a pass that wants only some records and can tell most of the others from the
// stored record alone, before the name is unpacked: `mayMatch(postcode, packedName, size)` sees
// the postcode and the packed name the record's name comes from (for an empty packed name, the
// record before's), and a record for which it returns false is skipped without unpacking its
// name. It is asked only for a packed name of 1 to ClearNameMostBytes bytes that lies clear of
// its block's end, so that ClearNameMostBytes + 1 bytes from its first are readable; every
// other record is visited. So `visit` must make the pass's own test again, and `mayMatch` may
// return false only for a record that test rejects. The listener is called when ReadPlace
// would call it, and each visited record is exactly what ReadPlace gives. `visit` may stop the
// pass as it stops ForEachPlace's, and the result is the same.
inline constexpr size_t ClearNameMostBytes = 15;
template <typename MayMatch, typename Visit>
bool ForEachCandidate(PlaceCursor& cursor, PlaceRecord& record, MayMatch&& mayMatch, Visit&& visit);

// The same two searches, sped up by the record masks when the data has them (record_masks.h):
// a record that the masks rule out is passed over without a byte of it being read, and a
// block is entered (its listener called) only when a visited record first needs a byte of it,
// or at the end of the pass. So the listener calls and the visits come in the order in which
// ForEachCandidate makes them, and every visited record is exactly what ReadPlace gives; only
// the records that no visit would have answered are left out.
//
// What a name pass wants of the names: the letters every one holds (LettersOf the query: a
// name that holds the query holds its letters), and where the pass wants only names that hold
// a text (a name search's query), that text, so that the records may be left out whose names
// lack a pair of its letters side by side.
struct NameWants {
  NameWants(uint32_t wantedLetters, std::string_view text = {})  // NOLINT: letters alone
      : letters(wantedLetters), holds(text) {}
  uint32_t letters;
  std::string_view holds;
};

// ForEachNameCandidate skips every record whose name lacks what `wants` says each holds, then
// asks `mayMatch` as ForEachCandidate does. ForEachCodeCandidate visits the records for which
// `mayMatch(postcode)` is true. Without masks both are ForEachCandidate with the same tests.
// REQUIRES: a new cursor, and a record that no pass has filled yet.
template <typename MayMatch, typename Visit>
bool ForEachNameCandidate(PlaceCursor& cursor, PlaceRecord& record, NameWants wants,
                          MayMatch&& mayMatch, Visit&& visit);
// The same with a filter of each group of GroupSize records before `mayMatch`, for a filter
// that tests a group's masks at once: `mayMatchGroup(masks, candidates)`, with bit j of
// `candidates` set for each record of masks[j] that holds the letters wanted, gives bit j set
// where that record may match by its mask, or ~0u where it leaves the group to `mayMatch`
// alone. It judges a record of an empty packed name too, by the letters of the name before
// that its mask holds; a record of a packed name too long for `mayMatch` (see
// ForEachCandidate) is visited whatever it says. Without masks it is not asked.
template <typename GroupFilter, typename MayMatch, typename Visit>
bool ForEachNameCandidate(PlaceCursor& cursor, PlaceRecord& record, NameWants wants,
                          GroupFilter&& mayMatchGroup, MayMatch&& mayMatch, Visit&& visit);
template <typename MayMatch, typename Visit>
bool ForEachCodeCandidate(PlaceCursor& cursor, PlaceRecord& record, MayMatch&& mayMatch,
                          Visit&& visit);

}  // namespace norv

#include "placestore/masked_pass_inline.h"
#include "placestore/place_reader_inline.h"

#endif  // NORV_PLACESTORE_PLACE_READER_H_
