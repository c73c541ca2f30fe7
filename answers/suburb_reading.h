// A place's name followed by its city's, as people write a suburb: BONDI SYDNEY, TOOWONG
// BRISBANE QLD -> "as BONDI near SYDNEY:", "as TOOWONG near BRISBANE in QLD:". The first words
// of a run must be a place's whole name and its last words another's, with a postcode near one
// of the city's (and in the state and postcode given); the longest first words are tried first.
// Each run is read so after the name as written and its spellings, and before the shorter runs,
// which would answer with the city.
#ifndef NORV_ANSWERS_SUBURB_READING_H_
#define NORV_ANSWERS_SUBURB_READING_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "answers/reading.h"

namespace norv {

class SuburbReading : public Reading {
 public:
  explicit SuburbReading(const ReadingArgs& args);

  std::string_view Word() const override { return "suburb"; }
  // Looks for the places, with passes of its own, when first asked.
  bool Answers(size_t run, Where where) override;
  void Head(HeadingText& text, size_t run, Where where) const override;
  bool Lists(const PlaceRecord& record, size_t run, Where where, Bold& bold) override;

 private:
  // The first split of `name` (the longest first words first) whose first words name a place
  // near a place that its last words name.
  void Find(std::string_view name);
  bool FindCity(std::string_view city);    // the places named `city`, into cities_
  bool FindPlace(std::string_view place);  // those named `place` near them, into kept_
  bool NearTheCity(const PlaceRecord& record) const;
  std::string_view Place(size_t split) const { return Slice(name_, 0, blanks_[split]); }
  std::string_view City(size_t split) const { return Slice(name_, blanks_[split] + 1); }

  static constexpr size_t MostSplits = 4, MostCityPlaces = 32;
  const PlaceData& places_;
  std::string_view name_;      // the run of the name read
  size_t blanks_[MostSplits];  // where it may split, the longest first words first
  size_t splits_ = 0;
  size_t chosen_ = MostSplits;       // the split that answers, if any
  uint16_t cities_[MostCityPlaces];  // the postcodes of the places named the city
  size_t cityCount_ = 0;
  KeptPlaces kept_;
};

}  // namespace norv

#endif  // NORV_ANSWERS_SUBURB_READING_H_
