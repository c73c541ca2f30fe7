// The listing as a table for other programs: CSV as RFC 4180 has it, one row per place listed
// under the header CsvHeader, each row naming the line of the input it answers, the query as
// norv read it, the place, and how it was found:
//
//   line,query,name,state,postcode,reading
//   1,MALENY,MALENY,QLD,4552,name
//   2,4552,MALENY,QLD,4552,postcode
//   3,ZZQXJ,,,,not found
//
// `reading` is "name" or "postcode" for the search's own matches (in the name, in the postcode
// text), the reading's word for the places of an answer after a not-found line, and "not
// found" in the one row of a query that nothing answers, whose place columns are empty. A field
// that holds a comma, a quote or a line break is quoted, its quotes doubled. Each row goes
// through the console as one line, so it ends as the platform's text lines do, and the query
// is shown as the not-found line shows it.
#ifndef NORV_REPORT_CSV_ROWS_H_
#define NORV_REPORT_CSV_ROWS_H_

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "report/listing.h"
#include "text/bounded_text.h"
#include "text/text_forms.h"

namespace norv {

inline constexpr std::string_view CsvHeader = "line,query,name,state,postcode,reading";
// The readings of the search's own matches, in the name and in the postcode. (Not NameReading:
// the answers have classes of that name.)
inline constexpr std::string_view NameMatchWord = "name";
inline constexpr std::string_view PostcodeMatchWord = "postcode";
inline constexpr std::string_view NotFoundReading = "not found";
// The most characters a reading's word has.
inline constexpr size_t MostReadingLength = 24;
// A row's first two fields with their commas: the line's number (20 digits at most) and the
// query, quoted.
inline constexpr size_t CsvLeadRoom = 20 + 1 + 2 * MaxTextLength + 2 + 1;

// Writes `text` at `at` as one CSV field, quoted where it must be, and returns its length:
// at most 2 * text.size() + 2.
size_t PutCsvField(char* at, std::string_view text);

class CsvRows final : public Listing {
 public:
  explicit CsvRows(Console& console) : console_(console) {}

  void WriteHeader() {
    console_.WriteText(CsvHeader);
    console_.NewLine();
  }
  // The rows from here on answer the input's line `line`, whose query is `query`.
  void StartQuery(size_t line, std::string_view query);

  bool NameMatch(const PlaceRecord& place, size_t p, size_t length) override;
  bool CodeMatch(const PlaceRecord& place, std::string_view codeText, size_t p,
                 size_t length) override;
  bool NotFound(std::string_view query, bool answered) override;
  bool Heading(std::string_view heading, std::string_view reading) override;
  void EndOfPass() override {}

 private:
  // One row of the current query: the place's columns, or empty ones without a place.
  void Row(const PlaceRecord* place, std::string_view reading);

  Console& console_;
  // The row's first two fields, formed once a query.
  BoundedText<CsvLeadRoom> lead_;
  // The reading of an answer after a not-found line; empty for the search's own matches.
  std::string_view reading_;
};

}  // namespace norv

#endif  // NORV_REPORT_CSV_ROWS_H_
