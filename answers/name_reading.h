// The name as written, in the state and postcode of the place words: "RICHMOND in VIC:",
// "FITZROY in VIC 3065:"; where the name is elsewhere only, those places:
// "MALENY, not in NSW:". The whole name part answers as it is; a shorter run of its last
// words (an address's, with or without place words: "MALENY:" for 5 GEORGE ST MALENY) only
// where it is the whole name of some place in the state and postcode given: elsewhere it would
// be a guess upon a guess.
#ifndef NORV_ANSWERS_NAME_READING_H_
#define NORV_ANSWERS_NAME_READING_H_

#include "answers/kept_places.h"
#include "answers/reading.h"

namespace norv {

class NameReading : public Reading {
 public:
  explicit NameReading(const ReadingArgs& args) : Reading(args) { ownKept_ = &kept_; }

  // The pass of this reading alone, over the names that can hold the shortest run (which
  // every longer run holds), unpacking no other: whether the whole name part is in `places`
  // as written, in the state and postcode given. What it finds stays for the order: the pass
  // of all readings does not look for the name as written again.
  bool AnswersFromItsOwnPass(const PlaceData& places);

  void Reset();
  // Without place words the whole query as written is the search's own reading, which found
  // nothing: only an address's shorter runs are left.
  bool Notices() const {
    const PlaceWords& words = query_.words;
    return !ownPass_ && words.runCount > 0 && (words.HasPlaceWords() || words.runCount >= 2);
  }
  bool Notice(SeenPlace& place) { return Notices() && NoticeWithPlaceWords(place); }

  std::string_view Word() const override { return "name"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 private:
  // What the record holds for each run: the run in a name of the places given, in any name,
  // and (for a shorter run) a place's whole name. Returns whether some run matched.
  bool NoticeName(const PlaceRecord& record, bool admitted);
  bool NoticeWithPlaceWords(SeenPlace& place);

  struct Finds {
    bool in = false, any = false, named = false;
  };
  Finds finds_[PlaceWords::MostRuns];
  KeptPlaces kept_;
  bool ownPass_ = false;  // the finds are those of AnswersFromItsOwnPass
};

}  // namespace norv

#endif  // NORV_ANSWERS_NAME_READING_H_
