// Where the lines of a search and of the answers after a not-found line go: the result lines
// of a screen, a pipe or a file (ScreenListing, screen_listing.h), or the rows of a table
// (CsvRows, csv_rows.h). The searches and the answers say what they found; each listing lays
// it out in its own way.
#ifndef NORV_REPORT_LISTING_H_
#define NORV_REPORT_LISTING_H_

#include <cstddef>
#include <string_view>

#include "placestore/place_reader.h"

namespace norv {

class Listing {
 public:
  // A place listed, with the piece of it that the query matched (the piece shown in high
  // intensity): `length` characters from the 1-based position `p` of its name, or of
  // `codeText`, the text of its postcode. Each returns false when the listing is to stop
  // here (an Esc at a paging prompt).
  virtual bool NameMatch(const PlaceRecord& place, size_t p, size_t length) = 0;
  virtual bool CodeMatch(const PlaceRecord& place, std::string_view codeText, size_t p,
                         size_t length) = 0;
  // The search found nothing for `query`; `answered` says whether a reading's heading and its
  // places follow.
  virtual bool NotFound(std::string_view query, bool answered) = 0;
  // The search's pass went through every place (no line stopped it): before the not-found
  // line, if there is one.
  virtual void EndOfPass() = 0;
  // How the answer after a not-found line read the query: the heading line that says it, and
  // the reading's name, one short word.
  virtual bool Heading(std::string_view heading, std::string_view reading) = 0;

 protected:
  ~Listing() = default;
};

}  // namespace norv

#endif  // NORV_REPORT_LISTING_H_
