#include "answers/suburb_reading.h"

#include <bit>

#include "answers/name_pass.h"

namespace norv {

SuburbReading::SuburbReading(const ReadingArgs& args) : Reading(args), places_(args.places) {
  ownKept_ = &kept_;
}

// The states of the places named `text`, through a pass over the names that may hold it;
// `keep` also keeps those the place words allow.
uint32_t SuburbReading::StatesNamed(std::string_view text, bool keep) {
  uint32_t states = 0;
  auto visit = [&](const PlaceRecord& record) {
    if (record.name.view() != text) return true;
    if (!keep) {
      states |= 1u << record.state;
    } else if (query_.words.Admits(record.state, record.postcode)) {
      states |= 1u << record.state;
      kept_.Keep(record);
    }
    return true;
  };
  PassOverNamesHolding(places_, text, visit);
  return states;
}

void SuburbReading::Find(std::string_view name) {
  name_ = name;
  splits_ = 0;
  chosen_ = MostSplits;
  for (size_t at = name_.size(); at-- > 0 && splits_ < MostSplits;)
    if (name_[at] == ' ') blanks_[splits_++] = at;
  for (size_t k = 0; k < splits_; ++k) {
    const std::string_view place = Place(k), city = Slice(name_, blanks_[k] + 1);
    // A part of one or two letters is in most names: no place's name, and a long pass. No
    // name begins with a digit (12 SMITH ST FITZROY is an address).
    if (std::popcount(LettersOf(place)) < 3 || std::popcount(LettersOf(city)) < 3 ||
        (place[0] >= '0' && place[0] <= '9'))
      continue;
    const uint32_t cities = StatesNamed(city, false);
    if (cities == 0) continue;
    kept_.Clear();
    placeStates_ = StatesNamed(place, true) & cities;
    if (placeStates_ != 0) {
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
  const uint32_t states = placeStates_;
  if (query_.words.HasPlaceWords()) {
    AppendWhere(text, where);
  } else if (std::has_single_bit(states)) {
    text.Append(" in ");
    text.Append(StateText(uint8_t(std::countr_zero(states))));
  }
  text.Append(':');
}

bool SuburbReading::Lists(const PlaceRecord& record, size_t, Where, Bold& bold) {
  bold.p = 1;
  bold.length = record.name.length;
  return record.name.view() == Place(chosen_) && (placeStates_ >> record.state & 1) != 0;
}

}  // namespace norv
