#include "answers/short_name_reading.h"

namespace norv {

ShortNameReading::ShortNameReading(const QueryReading& query, const PlaceData& places)
    : WholeNameForms(query, places) {
  if (query.words.runCount == 0) return;
  const std::string_view city = CityOfShortName(query.words.runs[0].view());
  if (city.empty()) return;
  forms_.forms[0] = WorkText(city);
  forms_.count = 1;
}

}  // namespace norv
