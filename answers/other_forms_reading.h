// The other forms of the name part (other_forms.h), each only where it is a place's whole name:
// a direction or an organisation's word at the other end, the name without the words around it
// ("as NORTH SYDNEY:", "as MELBOURNE AIRPORT:", "as ADELAIDE:"), in the places given, then
// elsewhere. WholeNameForms is what this reading and the short names of cities share.
#ifndef NORV_ANSWERS_OTHER_FORMS_READING_H_
#define NORV_ANSWERS_OTHER_FORMS_READING_H_

#include "answers/other_forms.h"
#include "answers/reading.h"

namespace norv {

// A reading of a few forms, each a place's whole name: the first form that some place of the
// state and postcode given has as its name answers, or else the first that any place has.
// The forms are looked for, each with a pass of its own, only when the order asks.
class WholeNameForms : public Reading {
 public:
  explicit WholeNameForms(const ReadingArgs& args) : Reading(args), places_(args.places) {
    ownKept_ = &kept_;
  }

  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 protected:
  OtherForms forms_;

 private:
  void FindForms();

  const PlaceData& places_;
  bool looked_ = false;
  bool in_[OtherForms::Most] = {}, any_[OtherForms::Most] = {};
  size_t chosen_ = 0;  // the form that answers
  KeptPlaces kept_;    // the places of every form
};

class OtherFormsReading : public WholeNameForms {
 public:
  explicit OtherFormsReading(const ReadingArgs& args);
  std::string_view Word() const override { return "form"; }
};

}  // namespace norv

#endif  // NORV_ANSWERS_OTHER_FORMS_READING_H_
