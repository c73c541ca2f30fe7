// What every reading of a not-found query is: one way of reading the query that may find the
// place meant. A reading says, in a file of its own,
//
//   - how it reads the query: from the QueryReading it is made with (and what more it works
//     out from it in its constructor);
//   - what it notices in the one pass over the places: Notice, for each place that the pass's
//     filter lets through, returns whether the reading may list the place (the pass keeps
//     those for the listing);
//   - whether it answers, after the pass: Answers, for a run of the name and for the places
//     in the place words' state and postcode (Where::Given) or elsewhere;
//   - how it heads its answer (Head), and which records it lists, with the piece in bold
//     (Lists);
//   - its short name (Word), which says per line which reading listed it.
//
// The readings and their order are one list, in readings.h.
#ifndef NORV_ANSWERS_READING_H_
#define NORV_ANSWERS_READING_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "answers/kept_places.h"
#include "answers/query_reading.h"
#include "answers/spelling_folds.h"
#include "placestore/place_reader.h"
#include "text/bounded_text.h"
#include "text/text_forms.h"

namespace norv {

// The passes of the answers show no progress line (SilentListener): they take a fraction of
// the search's time, and a query that nothing answers leaves the screen exactly as the search
// left it.

// The places an answer lists: those the place words allow, or, where the name is found
// elsewhere only, those elsewhere.
enum class Where : uint8_t { Given, Elsewhere };

// The piece of a result line in high intensity: 1-based position and length, in the name, or
// in the postcode's text for a reading that lists by postcode.
struct Bold {
  size_t p = 0;
  size_t length = 0;
};

using HeadingText = BoundedText<2 * MaxTextLength>;

// A place of the pass, as each reading sees it: the record, whether the place words allow it,
// and the folded forms of its name, each made on the first asking and then shared.
class SeenPlace {
 public:
  SeenPlace(const PlaceRecord& place, bool isAdmitted, FoldedText& buffer)
      : record(place), admitted(isAdmitted), folded_(buffer) {}

  // The folded name without the origins of its characters (FoldNameKey).
  const FoldedText& Key() {
    if (!keyed_) FoldNameKey(record.name.view(), folded_);
    keyed_ = true;
    return folded_;
  }
  // The same with the origins (FoldName), for the piece of the name that a match covers.
  const FoldedText& WithOrigins() {
    if (!traced_) FoldName(record.name.view(), folded_);
    keyed_ = traced_ = true;
    return folded_;
  }

  const PlaceRecord& record;
  const bool admitted;
  // Whether a word of the name begins with a run's first letter (QueryReading::BeginsAWord):
  // where none does, no folded or near match can be.
  bool begins = false;

 private:
  FoldedText& folded_;
  bool keyed_ = false, traced_ = false;
};

// What a reading is made from: the query as read, the places and the receivers. One argument
// for every reading, so that the list of them is made in place.
struct ReadingArgs {
  const QueryReading& query;
  const PlaceData& places;
  const PlaceData& receivers;
};

class Reading {
 public:
  explicit Reading(const ReadingArgs& args) : query_(args.query) {}

  // Called in the pass through the list's own type, not through this class (it runs for every
  // place that the filter lets through): a reading that notices places hides these two.
  // Reset: forget what an earlier pass noticed.
  void Reset() {}
  bool Notice(SeenPlace&) { return false; }

  // A word, lower case, that names the reading.
  virtual std::string_view Word() const = 0;
  // Whether the reading answers for run `run` of the name (0 for a reading of no run) in
  // `where`. It may make a pass of its own here.
  virtual bool Answers(size_t run, Where where) = 0;
  // The heading line of its answer, with its colon.
  virtual void Head(HeadingText& text, size_t run, Where where) const = 0;
  // Whether its answer lists `record`, and the piece to show in bold. The records of Given
  // that the place words do not allow are left out before this is asked.
  virtual bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) = 0;
  // The list its answer comes from, where it is not the places'.
  virtual const PlaceData* OwnList() const { return nullptr; }
  // Whether its result lines are those of a code search (the postcode first, in bold).
  virtual bool ListsByCode() const { return false; }
  // The places it keeps for its answer itself, where it does not leave that to the pass.
  const KeptPlaces* OwnKept() const { return ownKept_; }
  // How many times its answer goes through the places: the nearest names list the closest
  // first. `round` is the one going on.
  int Rounds() const { return rounds_; }
  int round = 0;

  // Lists, after the place words' test of Given.
  bool Shows(const PlaceRecord& record, size_t run, Where where, Bold& bold) {
    if (where == Where::Given && !query_.words.Admits(record.state, record.postcode)) return false;
    return Lists(record, run, where, bold);
  }

 protected:
  ~Reading() = default;

  // The place words of the query ("VIC 3121"), and after a name, " in " or ", not in " and
  // them; nothing where the query has none.
  void AppendPlaceWords(HeadingText& text) const;
  void AppendWhere(HeadingText& text, Where where) const;

  const QueryReading& query_;
  const KeptPlaces* ownKept_ = nullptr;
  int rounds_ = 1;
};

}  // namespace norv

#endif  // NORV_ANSWERS_READING_H_
