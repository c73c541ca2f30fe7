// The name in another spelling (spelling_folds.h), with the place words: "as MOUNT ISA:",
// "as MOUNT ISA in QLD:". The heading shows the piece of the names that the folded query
// covers where it is the same in every place listed, else the query folded. As for the name as
// written, a shorter run answers only where it is some place's whole name, folded.
#ifndef NORV_ANSWERS_SPELLING_READING_H_
#define NORV_ANSWERS_SPELLING_READING_H_

#include "answers/reading.h"

namespace norv {

class SpellingReading : public Reading {
 public:
  explicit SpellingReading(const ReadingArgs& args) : Reading(args) { ownKept_ = &kept_; }

  void Reset();
  bool Notice(SeenPlace& place);

  std::string_view Word() const override { return "spelling"; }
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 private:
  using SpanText = BoundedText<MaxNameLength>;
  // The matches in the places of one `Where`, and the piece of the names that the folded form
  // covers: the same in every match, or not.
  struct Finds {
    bool found = false;
    SpanText span;
    bool spanAgrees = true;
    void Note(std::string_view piece);
  };
  struct RunFinds {
    Finds in, any;
    bool named = false;  // some place of the state and postcode given is named the run, folded
  };
  RunFinds finds_[PlaceWords::MostRuns];
  FoldedText listed_;
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_SPELLING_READING_H_
