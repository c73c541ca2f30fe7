/*
 * Looks up the query's whole name part once, at construction, and leaves any city found in the
 * inherited forms.
 */
#include "answers/short_name_reading.h"

namespace norv {

ShortNameReading::ShortNameReading(const ReadingArgs& args) : WholeNameForms(args) {
  const PlaceWords& words = args.query.words;
  if (words.runCount == 0) return;
  // Shorter runs are not tried, so a short name after other words adds no form.
  const std::string_view city = CityOfShortName(words.runs[0].view());
  if (city.empty()) return;
  forms_.forms[forms_.count++].Append(city);
}

}  // namespace norv
