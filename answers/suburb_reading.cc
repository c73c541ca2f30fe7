#include "answers/suburb_reading.h"

#include "answers/name_pass.h"
#include "answers/nearest_names.h"

namespace norv {

namespace {

// How far a suburb's postcode may be from its city's: the postcodes of a city and of the
// suburbs around it are numbered together (SYDNEY 2000, KINGS CROSS 2011, MANLY 2095, and
// across a border QUEANBEYAN 2620 beside CANBERRA 2600), and a place of the same name further
// off is another town's (NORTH SHORE 2444 is not Sydney's).
constexpr int NearCodes = 250;

}  // namespace

SuburbReading::SuburbReading(const ReadingArgs& args) : Reading(args), places_(args.places) {
  ownKept_ = &kept_;
}

bool SuburbReading::FindCity(std::string_view city) {
  cityCount_ = 0;
  auto visit = [&](const PlaceRecord& record) {
    if (record.name.view() == city && cityCount_ < MostCityPlaces)
      cities_[cityCount_++] = record.postcode;
    return true;
  };
  PassOverNamesHolding(places_, city, visit);
  return cityCount_ > 0;
}

bool SuburbReading::NearTheCity(const PlaceRecord& record) const {
  for (size_t i = 0; i < cityCount_; ++i) {
    const int apart = int(record.postcode) - int(cities_[i]);
    if (apart <= NearCodes && -apart <= NearCodes) return true;
  }
  return false;
}

bool SuburbReading::FindPlace(std::string_view place) {
  kept_.Clear();
  auto visit = [&](const PlaceRecord& record) {
    if (record.name.view() == place && NearTheCity(record) &&
        query_.words.Admits(record.state, record.postcode))
      kept_.Keep(record);
    return true;
  };
  PassOverNamesHolding(places_, place, visit);
  return kept_.Size() > 0;
}

void SuburbReading::Find(std::string_view name) {
  name_ = name;
  splits_ = 0;
  chosen_ = MostSplits;
  for (size_t at = name_.size(); at-- > 0 && splits_ < MostSplits;)
    if (name_[at] == ' ') blanks_[splits_++] = at;
  for (size_t k = 0; k < splits_; ++k) {
    const std::string_view place = Place(k), city = City(k);
    // A part of one or two letters is in most names: no place's name, and a long pass. No
    // name begins with a digit (12 SMITH ST FITZROY is an address).
    if (CountOfLetters(LettersOf(place)) < 3 || CountOfLetters(LettersOf(city)) < 3 ||
        (place[0] >= '0' && place[0] <= '9'))
      continue;
    if (FindCity(city) && FindPlace(place)) {
      chosen_ = k;
      return;
    }
  }
}

bool SuburbReading::Answers(size_t run, Where where) {
  if (where != Where::Given || run >= query_.words.runCount) return false;
  Find(query_.words.runs[run].view());
  return chosen_ != MostSplits;
}

void SuburbReading::Head(HeadingText& text, size_t, Where where) const {
  text.Append("as ");
  text.Append(Place(chosen_));
  text.Append(" near ");
  text.Append(City(chosen_));
  AppendWhere(text, where);
  text.Append(':');
}

bool SuburbReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = record.name.length;
  return record.name.view() == Place(chosen_) && NearTheCity(record);
}

}  // namespace norv
