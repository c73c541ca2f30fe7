/*
 * Turns a listing's callbacks into CSV rows, each built in a stack buffer and written as one
 * console line. StartQuery must come before a query's matches, since it forms the fields that open
 * their rows. Heading writes nothing: it sets the reading that later matches carry until the next
 * heading or query.
 */
#include "report/csv_rows.h"

#include <cstring>

#include "placestore/code_text.h"
#include "placestore/state_names.h"

namespace norv {

namespace {

// The most a row takes: the lead, a name of MaxNameLength quoted, a state, a code text of 5
// digits, the longest reading and the commas.
constexpr size_t RowRoom =
    CsvLeadRoom + 2 * MaxNameLength + 2 + 1 + 3 + 1 + 5 + 1 + MostReadingLength;

bool NeedsQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') return true;
  return false;
}

size_t Put(char* at, std::string_view text) {
  // An empty view may hold a null pointer, which memcpy must not be given even for size 0.
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return text.size();
}

}  // namespace

size_t PutCsvField(char* at, std::string_view text) {
  if (!NeedsQuotes(text)) return Put(at, text);
  size_t length = 0;
  at[length++] = '"';
  for (char c : text) {
    if (c == '"') at[length++] = '"';
    at[length++] = c;
  }
  at[length++] = '"';
  return length;
}

void CsvRows::StartQuery(size_t line, std::string_view query) {
  char digits[20];
  size_t count = 0;
  do {
    // The lowest digit comes first, so the buffer fills from its end: 407 puts '7', '0', '4' at
    // indexes 19, 18, 17.
    digits[sizeof digits - ++count] = char('0' + line % 10);
    line /= 10;
  } while (line != 0);
  char lead[CsvLeadRoom];
  size_t length = Put(lead, std::string_view(digits + sizeof digits - count, count));
  lead[length++] = ',';
  length += PutCsvField(lead + length, query);
  lead[length++] = ',';
  lead_ = decltype(lead_)(std::string_view(lead, length));
  // Otherwise the last query's heading would label this query's own matches.
  reading_ = {};
}

void CsvRows::Row(const PlaceRecord* place, std::string_view reading) {
  char row[RowRoom];
  size_t length = Put(row, lead_.view());
  if (place != nullptr) {
    length += PutCsvField(row + length, place->name.view());
    row[length++] = ',';
    length += Put(row + length, StateText(place->state));
    row[length++] = ',';
    length += Put(row + length, CodeText(place->postcode).view());
    row[length++] = ',';
  } else {
    // The lead already ends in a comma, so these close an empty name, state and postcode.
    length += Put(row + length, ",,,");
  }
  // The cut keeps a longer reading within RowRoom.
  length += Put(row + length, Slice(reading, 0, MostReadingLength));
  // Through WriteText, which shows the query as the not-found line shows it.
  console_.WriteText(std::string_view(row, length));
  console_.NewLine();
}

bool CsvRows::NameMatch(const PlaceRecord& place, size_t, size_t) {
  Row(&place, reading_.empty() ? NameMatchWord : reading_);
  return true;
}

bool CsvRows::CodeMatch(const PlaceRecord& place, std::string_view, size_t, size_t) {
  Row(&place, reading_.empty() ? PostcodeMatchWord : reading_);
  return true;
}

bool CsvRows::NotFound(std::string_view, bool answered) {
  if (!answered) Row(nullptr, NotFoundReading);
  return true;
}

bool CsvRows::Heading(std::string_view, std::string_view reading) {
  // Only the view is kept, so its characters must outlive the rows that use it.
  reading_ = reading;
  return true;
}

}  // namespace norv
