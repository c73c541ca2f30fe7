// The answers after a not-found line, on a console in memory over small place lists: which
// reading answers, its heading, and the result lines with the part that matched in high
// intensity.
#include "answers/fallback_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/receiver_reading.h"
#include "report/reporter.h"
#include "report/result_lines.h"
#include "report/screen_listing.h"
#include "tests/support/place_fixture.h"
#include "tests/support/screen_console.h"
#include "text/whole_number.h"

namespace norv {
namespace {

using testing::FixturePlace;
using testing::PlaceFixture;

const std::vector<FixturePlace>& Places() {
  static const std::vector<FixturePlace> places = {
      {3150, 2, "GLEN WAVERLEY"}, {3121, 2, "RICHMOND"},       {7025, 7, "RICHMOND"},
      {3121, 2, "RICHMOND EAST"}, {4825, 4, "MOUNT ISA"},      {2602, 8, "O'CONNOR"},
      {6163, 5, "O'CONNOR"},      {2150, 1, "PARRAMATTA"},     {4552, 4, "MALENY"},
      {4552, 4, "NORTH MALENY"},  {3065, 2, "FITZROY"},        {822, 6, "DOUGLAS-DALY"},
      {2548, 1, "MERIMBULA"},     {5606, 3, "PORT LINCOLN"},   {3182, 2, "ST KILDA"},
      {800, 6, "DARWIN"},         {5222, 3, "AMERICAN BEACH"},
  };
  return places;
}

const std::vector<FixturePlace>& Receivers() {
  static const std::vector<FixturePlace> receivers = {
      {2052, 1, "UNSW SYDNEY"}, {4072, 4, "UNIVERSITY OF QUEENSLAND"},
      {9000, 4, "BRISBANE"},    {1001, 1, "SYDNEY"},
      {1002, 1, "SYDNEY"},
  };
  return receivers;
}

std::string Dots(size_t n) {
  return std::string(n, '.');
}

std::vector<std::string> Answer(std::string_view query, bool interactive = true) {
  static const PlaceFixture places(Places());
  static const PlaceFixture receivers(Receivers());
  ScreenConsole screen;
  screen.SetInteractive(interactive);
  Reporter reporter(screen, places.data(), LongestResultLine);
  reporter.StartPaging();
  // As the search hands it over: a number is looked for in the postcodes.
  const QueryKind kind = IsWholeNumber(query) ? QueryKind::Postcode : QueryKind::Name;
  ScreenListing listing(screen, reporter);
  AnswerNotFound(listing, places.data(), receivers.data(), query, kind);
  std::vector<std::string> rows;
  for (int row = 1; row <= screen.WindowBottomRow() + 1; ++row)
    rows.push_back(interactive ? screen.HighlightedText(uint8_t(row))
                               : screen.RowText(uint8_t(row)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

struct AnswerCase {
  std::string query;
  std::vector<std::string> rows;
};

TEST(FallbackRun, AnswersWithTheFirstReadingThatFindsPlaces) {
  const AnswerCase cases[] = {
      // Place words: the name narrowed to the state and postcode.
      {"RICHMOND VIC",
       {"RICHMOND VIC not found", "RICHMOND in VIC:", "[RICHMOND]" + Dots(24) + " VIC  3121",
        "[RICHMOND] EAST" + Dots(19) + " VIC  3121"}},
      {"RICHMOND, TAS",
       {"RICHMOND, TAS not found", "RICHMOND in TAS:", "[RICHMOND]" + Dots(24) + " TAS  7025"}},
      {"RICHMOND VIC 3121",
       {"RICHMOND VIC 3121 not found", "RICHMOND in VIC 3121:",
        "[RICHMOND]" + Dots(24) + " VIC  3121", "[RICHMOND] EAST" + Dots(19) + " VIC  3121"}},
      {"12 SMITH ST, FITZROY VIC 3065",
       {"12 SMITH ST, FITZROY VIC 3065 not found",
        "FITZROY in VIC 3065:", "[FITZROY]" + Dots(25) + " VIC  3065"}},
      {"12 SMITH ST FITZROY VIC",
       {"12 SMITH ST FITZROY VIC not found",
        "FITZROY in VIC:", "[FITZROY]" + Dots(25) + " VIC  3065"}},
      {"DARWIN NT 800",
       {"DARWIN NT 800 not found", "DARWIN in NT 0800:", "[DARWIN]" + Dots(26) + "  NT  0800"}},
      // Only place words: the places of the postcode, shown as a postcode search shows them.
      {"4552 QLD",
       {"4552 QLD not found", "in QLD 4552:", "[4552]: MALENY" + Dots(26) + " QLD",
        "[4552]: NORTH MALENY" + Dots(20) + " QLD"}},
      {"4552 NSW",
       {"4552 NSW not found", "4552, not in NSW:", "[4552]: MALENY" + Dots(26) + " QLD",
        "[4552]: NORTH MALENY" + Dots(20) + " QLD"}},
      // The name, but not in that state: where it is.
      {"MALENY NSW",
       {"MALENY NSW not found", "MALENY, not in NSW:", "[MALENY]" + Dots(26) + " QLD  4552",
        "NORTH [MALENY]" + Dots(20) + " QLD  4552"}},
      // Spellings, with the piece of the name that they cover in bold.
      {"MT ISA", {"MT ISA not found", "as MOUNT ISA:", "[MOUNT ISA]" + Dots(23) + " QLD  4825"}},
      {"MT. ISA QLD",
       {"MT. ISA QLD not found", "as MOUNT ISA in QLD:", "[MOUNT ISA]" + Dots(23) + " QLD  4825"}},
      {"SAINT KILDA",
       {"SAINT KILDA not found", "as ST KILDA:", "[ST KILDA]" + Dots(24) + " VIC  3182"}},
      {"PT LINCOLN",
       {"PT LINCOLN not found", "as PORT LINCOLN:", "[PORT LINCOLN]" + Dots(20) + "  SA  5606"}},
      {"OCONNOR",
       {"OCONNOR not found", "as O'CONNOR:", "[O'CONNOR]" + Dots(24) + " ACT  2602",
        "[O'CONNOR]" + Dots(24) + "  WA  6163"}},
      {"O\xE2\x80\x99"
       "CONNOR WA",
       {"O\xE2\x80\x99"
        "CONNOR WA not found",
        "as O'CONNOR in WA:", "[O'CONNOR]" + Dots(24) + "  WA  6163"}},
      {"GLENWAVERLEY",
       {"GLENWAVERLEY not found",
        "as GLEN WAVERLEY:", "[GLEN WAVERLEY]" + Dots(19) + " VIC  3150"}},
      {"DOUGLAS DALY",
       {"DOUGLAS DALY not found", "as DOUGLAS-DALY:", "[DOUGLAS-DALY]" + Dots(20) + "  NT  0822"}},
      {"WAVERLEY GLEN", {"WAVERLEY GLEN not found"}},
      // Nearest names, with the piece that is nearest in bold.
      {"PARRAMATA",
       {"PARRAMATA not found",
        "nearest names to PARRAMATA:", "[PARRAMATTA]" + Dots(22) + " NSW  2150"}},
      {"RICHMUND TAS",
       {"RICHMUND TAS not found",
        "nearest names to RICHMUND in TAS:", "[RICHMOND]" + Dots(24) + " TAS  7025"}},
      {"PARRAMATA VIC",
       {"PARRAMATA VIC not found",
        "nearest names to PARRAMATA, not in VIC:", "[PARRAMATTA]" + Dots(22) + " NSW  2150"}},
      // The receivers, by name and by postcode.
      {"UNSW",
       {"UNSW not found", std::string(ReceiversHeading),
        "[UNSW] SYDNEY" + Dots(21) + " NSW  2052"}},
      {"2052",
       {"2052 not found", std::string(ReceiversHeading),
        "[2052]: UNSW SYDNEY" + Dots(21) + " NSW"}},
      {"100",
       {"100 not found", std::string(ReceiversHeading), "[100]1: SYDNEY" + Dots(26) + " NSW",
        "[100]2: SYDNEY" + Dots(26) + " NSW"}},
      {"2052 NSW",
       {"2052 NSW not found", std::string(ReceiversHeading),
        "[2052]: UNSW SYDNEY" + Dots(21) + " NSW"}},
      // A number with a sign is a postcode written so.
      {"-2052",
       {"-2052 not found", std::string(ReceiversHeading),
        "[2052]: UNSW SYDNEY" + Dots(21) + " NSW"}},
      // Nothing: the not-found line alone.
      {"ZZQXJ", {"ZZQXJ not found"}},
      {"QQQQQQQQ", {"QQQQQQQQ not found"}},
      {"$10", {"$10 not found"}},
      {"NSW", {"NSW not found"}},
      {"2052 VIC", {"2052 VIC not found"}},
      {"RICHMOND QLD 4552",
       {"RICHMOND QLD 4552 not found",
        "RICHMOND, not in QLD 4552:", "[RICHMOND]" + Dots(24) + " VIC  3121",
        "[RICHMOND]" + Dots(24) + " TAS  7025", "[RICHMOND] EAST" + Dots(19) + " VIC  3121"}},
      {"--PARRAMATA", {"--PARRAMATA not found"}},
      // Nothing that runs across a blank left out, from inside a word: AMERICAN BEACH holds
      // CANBEA so, and CANBERA one edit away from it.
      {"CANBEA", {"CANBEA not found"}},
      {"CANBERA", {"CANBERA not found"}},
      {"ANBEACH", {"ANBEACH not found"}},
      {"AMERICANBEACH",
       {"AMERICANBEACH not found",
        "as AMERICAN BEACH:", "[AMERICAN BEACH]" + Dots(18) + "  SA  5222"}},
      {"PARRAMATTAPARRAMATTAPARRAMATTAPARRAMATTAS",
       {"PARRAMATTAPARRAMATTAPARRAMATTAPARRAMATTAS not found"}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Answer(c.query), c.rows);
  }
}

TEST(FallbackRun, WritesPlainLinesWhereNobodyLooks) {
  EXPECT_EQ(Answer("MT ISA", false),
            (std::vector<std::string>{"MT ISA not found",
                                      "as MOUNT ISA:", "MOUNT ISA" + Dots(23) + " QLD  4825"}));
}

}  // namespace
}  // namespace norv
