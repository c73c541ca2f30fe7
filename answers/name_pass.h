// The one pass over the places that every reading's pass makes: the record masks first (the
// names that hold some letters), then a filter on the packed name, then the visit. Shared, so
// that the program holds the masked pass once rather than once for each reading.
#ifndef NORV_ANSWERS_NAME_PASS_H_
#define NORV_ANSWERS_NAME_PASS_H_

#include <cstddef>
#include <cstdint>

#include "placestore/place_data.h"
#include "placestore/place_reader.h"

namespace norv {

// A callable passed on without a copy and without a template: a pointer to it and a function
// that calls it. It must outlive the call it is given to.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  template <typename F>
  FunctionRef(F& f)  // NOLINT: made from a lambda where it is passed
      : object_(&f),
        call_([](void* object, Args... args) -> R { return (*static_cast<F*>(object))(args...); }) {
  }
  R operator()(Args... args) const { return call_(object_, args...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// What a pass's filter is asked of a place: its postcode, the letters of its name (as its
// record mask holds them) and its packed name.
struct PlaceSeenPacked {
  uint16_t postcode;
  uint32_t letters;
  const uint8_t* packed;
  size_t size;
};

class FallbackFilters;

// Visits, in stored order, every place of `places` whose name holds all of `letters` and that
// `mayMatch` lets through; a visit that returns false ends the pass. Where every name the pass
// wants holds the text `holds`, the place store may leave out those that cannot.
void PassOverNames(const PlaceData& places, uint32_t letters,
                   FunctionRef<bool(const PlaceSeenPacked&)> mayMatch,
                   FunctionRef<bool(const PlaceRecord&)> visit, std::string_view holds = {});

// The same with `filters` deciding, from the letters that the record masks hold, inline and a
// group of records at a time: the passes of the readings ask them of most names in the list.
void PassOverNames(const PlaceData& places, uint32_t letters, const FallbackFilters& filters,
                   FunctionRef<bool(const PlaceRecord&)> visit);

// Visits, in stored order, every place of `places` whose postcode is `postcode`, by the record
// masks' postcodes alone.
void PassOverPostcode(const PlaceData& places, uint16_t postcode,
                      FunctionRef<bool(const PlaceRecord&)> visit);

// The same over the places whose names may hold `text`, as the name search reads them.
void PassOverNamesHolding(const PlaceData& places, std::string_view text,
                          FunctionRef<bool(const PlaceRecord&)> visit);

}  // namespace norv

#endif  // NORV_ANSWERS_NAME_PASS_H_
