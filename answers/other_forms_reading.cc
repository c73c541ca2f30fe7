/*
 * Looks for places whose whole name equals one of a few prepared forms. The first call of Answers
 * runs FindForms, a pass for each form; every call then leaves the first form that fits `where` in
 * chosen_, which Head and Lists read, so they need an Answers that returned true.
 */
#include "answers/other_forms_reading.h"

#include "answers/name_pass.h"

namespace norv {

void WholeNameForms::FindForms() {
  looked_ = true;
  kept_.Clear();
  for (size_t k = 0; k < forms_.count; ++k) {
    const std::string_view form = forms_.forms[k].view();
    auto visit = [&](const PlaceRecord& record) {
      // A longer name that merely holds the form is passed over.
      if (record.name.view() != form) return true;
      any_[k] = true;
      in_[k] = in_[k] || query_.words.Admits(record.state, record.postcode);
      kept_.Keep(record);
      return true;
    };
    PassOverNamesHolding(places_, form, visit);
  }
}

bool WholeNameForms::Answers(size_t, Where where) {
  if (!looked_) FindForms();
  if (where == Where::Elsewhere && !query_.words.HasPlaceWords()) return false;
  for (chosen_ = 0; chosen_ < forms_.count; ++chosen_)
    if (where == Where::Given ? in_[chosen_] : any_[chosen_]) return true;
  return false;
}

void WholeNameForms::Head(HeadingText& text, size_t, Where where) const {
  text.Append("as ");
  text.Append(forms_.forms[chosen_].view());
  AppendWhere(text, where);
  text.Append(':');
}

bool WholeNameForms::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = record.name.length;
  return record.name.view() == forms_.forms[chosen_].view();
}

OtherFormsReading::OtherFormsReading(const ReadingArgs& args) : WholeNameForms(args) {
  const PlaceWords& words = args.query.words;
  // Only the longest run gives forms; without runs count stays 0 and Answers is false.
  if (words.runCount > 0) OtherFormsOf(words.runs[0].view(), forms_);
}

}  // namespace norv
