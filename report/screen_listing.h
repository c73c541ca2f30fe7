// The listing as norv has always shown it: each place a result line, paged by the reporter on
// a screen; the not-found line and an answer's heading as lines of their own.
#ifndef NORV_REPORT_SCREEN_LISTING_H_
#define NORV_REPORT_SCREEN_LISTING_H_

#include "console/console.h"
#include "report/listing.h"
#include "report/reporter.h"

namespace norv {

class ScreenListing final : public Listing {
 public:
  ScreenListing(Console& console, Reporter& reporter) : console_(console), reporter_(reporter) {}

  bool NameMatch(const PlaceRecord& place, size_t p, size_t length) override;
  bool CodeMatch(const PlaceRecord& place, std::string_view codeText, size_t p,
                 size_t length) override;
  bool NotFound(std::string_view query, bool answered) override;
  // The progress line, which a pass may leave on the row after the last line, is erased.
  void EndOfPass() override { console_.ClearToLineEnd(); }
  bool Heading(std::string_view heading, std::string_view reading) override;

 private:
  // NameMatch and CodeMatch where the room at hand does not hold the line.
  [[gnu::noinline]] bool NameMatchElsewhere(const PlaceRecord& place, size_t p, size_t length);
  [[gnu::noinline]] bool CodeMatchElsewhere(const PlaceRecord& place, std::string_view codeText,
                                            size_t p, size_t length);

  Console& console_;
  Reporter& reporter_;
};

}  // namespace norv

#endif  // NORV_REPORT_SCREEN_LISTING_H_
