// The answers after a not-found line, from the real norv binary over the real place list: the
// queries that people in Australia type, with the lines that the list holds for them (each
// checked against data/places.csv and data/receivers.csv), piped and on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/paging_prompt.h"
#include "tests/support/expected_lines.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

// Checks what norv prints for a query that it does not find as typed: the not-found line, a
// heading that tells how the query was read instead, and the result lines. Cases() holds queries
// with their expected text, and one test runs each through RunPiped and compares the whole output.
// The tests for bold text and paging use a PtySession, which they let exit or fall quiet before
// they read its rows, and finish by comparing the terminal's mode with the mode before the run.
// Each run is a process of its own, so no test depends on another.
const std::string Receivers = "large-volume receivers (organisations, not places):";

// One query and what norv must print for it. Each string in args is one command-line argument, so
// {"mt", "isa"} gives two and {"Richmond VIC 3121"} a single one with blanks in it; both forms are
// in the table.
struct AnswerCase {
  std::vector<std::string> args;
  std::string notFound;  // the query as the not-found line shows it
  std::string heading;   // empty: the not-found line is all
  std::vector<std::string> lines;
};

// Builds the table at the first call and hands out the same one afterwards, so the reference stays
// valid. The headings fall into groups: "RICHMOND in VIC:" for words taken as a place with a state
// or postcode, "as MOUNT ISA:" for another spelling, "nearest names to KATOMBA:" for a typing
// slip, and Receivers for the organisations. A row with an empty heading has no lines either,
// since the answer then ends at the not-found line; XYZZY 3000 shows that a postcode beside an
// unknown word brings no listing.
const std::vector<AnswerCase>& Cases() {
  // Some rules that the rows fix: the not-found line keeps commas and street words, but the
  // heading drops them (12 SMITH ST, FITZROY VIC 3065 becomes FITZROY in VIC 3065); 800 with NT is
  // read as 0800; a name missing from the state is listed from elsewhere (MALENY, not in NSW).
  // WOOLONGONG is one changed letter from WOLLONGONG, KATOMBA one missing letter from KATOOMBA. In
  // the nearest-name rows the places with the near name alone come first, WOLLONGONG before NORTH
  // WOLLONGONG, whereas the plain listing puts MOUNT RICHMOND before RICHMOND.
  static const std::vector<AnswerCase> cases = {
      // Place words.
      {{"richmond", "vic"},
       "RICHMOND VIC",
       "RICHMOND in VIC:",
       {N("MOUNT RICHMOND", "VIC", "3305"), N("RICHMOND", "VIC", "3121"),
        N("RICHMOND EAST", "VIC", "3121"), N("RICHMOND NORTH", "VIC", "3121"),
        N("RICHMOND PLAINS", "VIC", "3518"), N("RICHMOND SOUTH", "VIC", "3121")}},
      {{"richmond,", "vic"},
       "RICHMOND, VIC",
       "RICHMOND in VIC:",
       {N("MOUNT RICHMOND", "VIC", "3305"), N("RICHMOND", "VIC", "3121"),
        N("RICHMOND EAST", "VIC", "3121"), N("RICHMOND NORTH", "VIC", "3121"),
        N("RICHMOND PLAINS", "VIC", "3518"), N("RICHMOND SOUTH", "VIC", "3121")}},
      {{"Richmond VIC 3121"},
       "RICHMOND VIC 3121",
       "RICHMOND in VIC 3121:",
       {N("RICHMOND", "VIC", "3121"), N("RICHMOND EAST", "VIC", "3121"),
        N("RICHMOND NORTH", "VIC", "3121"), N("RICHMOND SOUTH", "VIC", "3121")}},
      {{"12 Smith St, Fitzroy VIC 3065"},
       "12 SMITH ST, FITZROY VIC 3065",
       "FITZROY in VIC 3065:",
       {N("FITZROY", "VIC", "3065")}},
      {{"12", "smith", "st", "fitzroy", "vic"},
       "12 SMITH ST FITZROY VIC",
       "FITZROY in VIC:",
       {N("FITZROY", "VIC", "3065"), N("FITZROY NORTH", "VIC", "3068")}},
      {{"bondi", "beach", "nsw", "2026"},
       "BONDI BEACH NSW 2026",
       "BONDI BEACH in NSW 2026:",
       {N("BONDI BEACH", "NSW", "2026")}},
      {{"manly", "qld"},
       "MANLY QLD",
       "MANLY in QLD:",
       {N("MANLY", "QLD", "4179"), N("MANLY WEST", "QLD", "4179")}},
      {{"hobart", "tas"},
       "HOBART TAS",
       "HOBART in TAS:",
       {N("HOBART", "TAS", "7000"), N("HOBART", "TAS", "7001"), N("NORTH HOBART", "TAS", "7000"),
        N("NORTH HOBART", "TAS", "7002"), N("SOUTH HOBART", "TAS", "7004"),
        N("WEST HOBART", "TAS", "7000")}},
      {{"alice", "springs", "nt"},
       "ALICE SPRINGS NT",
       "ALICE SPRINGS in NT:",
       {N("ALICE SPRINGS", "NT", "0870"), N("ALICE SPRINGS", "NT", "0871"),
        N("ALICE SPRINGS", "NT", "0872")}},
      {{"port", "macquarie,", "nsw"},
       "PORT MACQUARIE, NSW",
       "PORT MACQUARIE in NSW:",
       {N("PORT MACQUARIE", "NSW", "2444"), N("PORT MACQUARIE BC", "NSW", "2444")}},
      {{"geelong", "3220"},
       "GEELONG 3220",
       "GEELONG in postcode 3220:",
       {N("GEELONG", "VIC", "3220"), N("SOUTH GEELONG", "VIC", "3220")}},
      {{"Byron", "Bay", "NSW", "2481"},
       "BYRON BAY NSW 2481",
       "BYRON BAY in NSW 2481:",
       {N("BYRON BAY", "NSW", "2481")}},
      {{"perth,", "wa", "6000"},
       "PERTH, WA 6000",
       "PERTH in WA 6000:",
       {N("PERTH", "WA", "6000"), N("PERTH GPO", "WA", "6000")}},
      {{"darwin", "nt", "800"},
       "DARWIN NT 800",
       "DARWIN in NT 0800:",
       {N("DARWIN", "NT", "0800"), N("DARWIN CITY", "NT", "0800")}},
      {{"4552", "qld"},
       "4552 QLD",
       "in QLD 4552:",
       {C("4552", "BALD KNOB", "QLD"), C("4552", "BALMORAL RIDGE", "QLD"),
        C("4552", "BAROON POCKET", "QLD"), C("4552", "BOOROOBIN", "QLD"),
        C("4552", "CAMBROON", "QLD"), C("4552", "CONONDALE", "QLD"),
        C("4552", "CRYSTAL WATERS", "QLD"), C("4552", "CURRAMORE", "QLD"),
        C("4552", "ELAMAN CREEK", "QLD"), C("4552", "HARPER CREEK", "QLD"),
        C("4552", "MALENY", "QLD"), C("4552", "MOUNTAIN VIEW", "QLD"),
        C("4552", "NORTH MALENY", "QLD"), C("4552", "REESVILLE", "QLD"), C("4552", "WITTA", "QLD"),
        C("4552", "WOOTHA", "QLD")}},
      {{"maleny", "nsw"},
       "MALENY NSW",
       "MALENY, not in NSW:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      // Spellings.
      {{"mt", "isa"},
       "MT ISA",
       "as MOUNT ISA:",
       {N("MOUNT ISA", "QLD", "4825"), N("MOUNT ISA BC", "QLD", "4825"),
        N("MOUNT ISA CITY", "QLD", "4825"), N("MOUNT ISA DC", "QLD", "4825"),
        N("MOUNT ISA EAST", "QLD", "4825")}},
      {{"mt", "isa", "qld"},
       "MT ISA QLD",
       "as MOUNT ISA in QLD:",
       {N("MOUNT ISA", "QLD", "4825"), N("MOUNT ISA BC", "QLD", "4825"),
        N("MOUNT ISA CITY", "QLD", "4825"), N("MOUNT ISA DC", "QLD", "4825"),
        N("MOUNT ISA EAST", "QLD", "4825")}},
      {{"pt", "lincoln"},
       "PT LINCOLN",
       "as PORT LINCOLN:",
       {N("PORT LINCOLN", "SA", "5606"), N("PORT LINCOLN", "SA", "5607"),
        N("PORT LINCOLN SOUTH", "SA", "5606")}},
      {{"saint", "kilda"},
       "SAINT KILDA",
       "as ST KILDA:",
       {N("ST KILDA", "VIC", "3182"), N("ST KILDA", "SA", "5110"), N("ST KILDA", "QLD", "4671"),
        N("ST KILDA EAST", "VIC", "3183"), N("ST KILDA ROAD", "VIC", "8004"),
        N("ST KILDA ROAD CENTRAL", "VIC", "3004"), N("ST KILDA ROAD CENTRAL", "VIC", "8008"),
        N("ST KILDA ROAD MELBOURNE", "VIC", "3004"), N("ST KILDA SOUTH", "VIC", "3182"),
        N("ST KILDA WEST", "VIC", "3182")}},
      {{"st.", "kilda", "vic"},
       "ST. KILDA VIC",
       "as ST KILDA in VIC:",
       {N("ST KILDA", "VIC", "3182"), N("ST KILDA EAST", "VIC", "3183"),
        N("ST KILDA ROAD", "VIC", "8004"), N("ST KILDA ROAD CENTRAL", "VIC", "3004"),
        N("ST KILDA ROAD CENTRAL", "VIC", "8008"), N("ST KILDA ROAD MELBOURNE", "VIC", "3004"),
        N("ST KILDA SOUTH", "VIC", "3182"), N("ST KILDA WEST", "VIC", "3182")}},
      {{"nth", "sydney"},
       "NTH SYDNEY",
       "as NORTH SYDNEY:",
       {N("NORTH SYDNEY", "NSW", "2055"), N("NORTH SYDNEY", "NSW", "2059"),
        N("NORTH SYDNEY", "NSW", "2060"), N("NORTH SYDNEY SHOPPINGWORLD", "NSW", "2060")}},
      {{"sth", "yarra"}, "STH YARRA", "as SOUTH YARRA:", {N("SOUTH YARRA", "VIC", "3141")}},
      {{"mt", "gambier"},
       "MT GAMBIER",
       "as MOUNT GAMBIER:",
       {N("MOUNT GAMBIER", "SA", "5290"), N("MOUNT GAMBIER", "SA", "5291"),
        N("MOUNT GAMBIER DC", "SA", "5290"), N("MOUNT GAMBIER EAST", "SA", "5291"),
        N("MOUNT GAMBIER WEST", "SA", "5291")}},
      {{"mt", "druitt"},
       "MT DRUITT",
       "as MOUNT DRUITT:",
       {N("MOUNT DRUITT", "NSW", "2770"), N("MOUNT DRUITT VILLAGE", "NSW", "2770")}},
      {{"mt.", "barker", "sa"},
       "MT. BARKER SA",
       "as MOUNT BARKER in SA:",
       {N("MOUNT BARKER", "SA", "5251"), N("MOUNT BARKER JUNCTION", "SA", "5251"),
        N("MOUNT BARKER SPRINGS", "SA", "5251"), N("MOUNT BARKER SUMMIT", "SA", "5251")}},
      {{"oconnor"},
       "OCONNOR",
       "as O'CONNOR:",
       {N("O'CONNOR", "WA", "6163"), N("O'CONNOR", "ACT", "2602")}},
      {{"o\xE2\x80\x99"
        "connor"},
       "O\xE2\x80\x99"
       "CONNOR",
       "as O'CONNOR:",
       {N("O'CONNOR", "WA", "6163"), N("O'CONNOR", "ACT", "2602")}},
      {{"glenwaverley"}, "GLENWAVERLEY", "as GLEN WAVERLEY:", {N("GLEN WAVERLEY", "VIC", "3150")}},
      {{"M\xC3\xA9rimbula"}, "M\xC3\x89RIMBULA", "as MERIMBULA:", {N("MERIMBULA", "NSW", "2548")}},
      {{"douglas", "daly"}, "DOUGLAS DALY", "as DOUGLAS-DALY:", {N("DOUGLAS-DALY", "NT", "0822")}},
      // Nearest names.
      {{"parramata"},
       "PARRAMATA",
       "nearest names to PARRAMATA:",
       {N("PARRAMATTA", "NSW", "2124"), N("PARRAMATTA", "NSW", "2150"),
        N("NORTH PARRAMATTA", "NSW", "1750"), N("NORTH PARRAMATTA", "NSW", "2151"),
        N("PARRAMATTA PARK", "QLD", "4870"), N("PARRAMATTA WESTFIELD", "NSW", "2150")}},
      {{"wollongog"},
       "WOLLONGOG",
       "nearest names to WOLLONGOG:",
       {N("WOLLONGONG", "NSW", "2500"), N("WOLLONGONG", "NSW", "2520"),
        N("NORTH WOLLONGONG", "NSW", "2500"), N("WEST WOLLONGONG", "NSW", "2500"),
        N("WOLLONGONG DC", "NSW", "2500"), N("WOLLONGONG NORTH", "NSW", "2500"),
        N("WOLLONGONG WEST", "NSW", "2500")}},
      {{"woolongong"},
       "WOOLONGONG",
       "nearest names to WOOLONGONG:",
       {N("WOLLONGONG", "NSW", "2500"), N("WOLLONGONG", "NSW", "2520"),
        N("NORTH WOLLONGONG", "NSW", "2500"), N("WEST WOLLONGONG", "NSW", "2500"),
        N("WOLLONGONG DC", "NSW", "2500"), N("WOLLONGONG NORTH", "NSW", "2500"),
        N("WOLLONGONG WEST", "NSW", "2500")}},
      // One edit from every name that holds BRISBAN; BRIMBIN, two edits away, is not listed.
      {{"brisbain"},
       "BRISBAIN",
       "nearest names to BRISBAIN:",
       {N("BRISBANE", "QLD", "4000"), N("BRISBANE", "QLD", "4001"),
        N("BRISBANE ADELAIDE STREET", "QLD", "4000"), N("BRISBANE AIRPORT", "QLD", "4007"),
        N("BRISBANE AIRPORT", "QLD", "4008"), N("BRISBANE ALBERT STREET BC", "QLD", "4002"),
        N("BRISBANE CITY", "QLD", "4000"), N("BRISBANE CITY DC", "QLD", "4000"),
        N("BRISBANE EXHIBITION", "QLD", "4006"), N("BRISBANE GPO", "QLD", "4000"),
        N("BRISBANE GROVE", "NSW", "2580"), N("BRISBANE MARKET", "QLD", "4106"),
        N("BRISBANE-CITY", "QLD", "4000"), N("EAST BRISBANE", "QLD", "4169"),
        N("PORT OF BRISBANE", "QLD", "4178"), N("SOUTH BRISBANE", "QLD", "4101"),
        N("SOUTH BRISBANE BC", "QLD", "4101")}},
      {{"katomba"},
       "KATOMBA",
       "nearest names to KATOMBA:",
       {N("KATOOMBA", "NSW", "2780"), N("KATOOMBA DC", "NSW", "2780")}},
      {{"toowomba"},
       "TOOWOMBA",
       "nearest names to TOOWOMBA:",
       {N("TOOWOOMBA", "QLD", "4350"), N("EAST TOOWOOMBA", "QLD", "4350"),
        N("NORTH TOOWOOMBA", "QLD", "4350"), N("SOUTH TOOWOOMBA", "QLD", "4350"),
        N("TOOWOOMBA BC", "QLD", "4350"), N("TOOWOOMBA CITY", "QLD", "4350"),
        N("TOOWOOMBA DC", "QLD", "4350"), N("TOOWOOMBA EAST", "QLD", "4350"),
        N("TOOWOOMBA MC", "QLD", "4352"), N("TOOWOOMBA SOUTH", "QLD", "4350"),
        N("TOOWOOMBA VILLAGE FAIR", "QLD", "4350"), N("TOOWOOMBA WEST", "QLD", "4350")}},
      // Not AMERICAN BEACH, which holds CANBEA only across its blank.
      {{"canbera"},
       "CANBERA",
       "nearest names to CANBERA:",
       {N("CANBERRA", "ACT", "2600"), N("CANBERRA", "ACT", "2601"),
        N("CANBERRA AIRPORT", "ACT", "2609"), N("CANBERRA BC", "ACT", "2610"),
        N("CANBERRA INTERNATIONAL AIRPORT", "ACT", "2609"), N("CANBERRA MC", "ACT", "2610"),
        N("UNIVERSITY OF CANBERRA", "ACT", "2617")}},
      {{"townsvile"},
       "TOWNSVILE",
       "nearest names to TOWNSVILE:",
       {N("TOWNSVILLE", "QLD", "4810"), N("SOUTH TOWNSVILLE", "QLD", "4810"),
        N("TOWNSVILLE CITY", "QLD", "4810"), N("TOWNSVILLE DC", "QLD", "4810"),
        N("TOWNSVILLE MC", "QLD", "4810"), N("TOWNSVILLE MILPO", "QLD", "4813"),
        N("TOWNSVILLE WEST", "QLD", "4810")}},
      // The large-volume receivers.
      {{"2052"}, "2052", Receivers, {C("2052", "UNSW SYDNEY", "NSW")}},
      {{"4072"}, "4072", Receivers, {C("4072", "UNIVERSITY OF QUEENSLAND", "QLD")}},
      {{"university", "of", "queensland"},
       "UNIVERSITY OF QUEENSLAND",
       Receivers,
       {N("UNIVERSITY OF QUEENSLAND", "QLD", "4072")}},
      {{"macquarie", "university"},
       "MACQUARIE UNIVERSITY",
       Receivers,
       {N("MACQUARIE UNIVERSITY", "NSW", "2109")}},
      {{"2052", "nsw"}, "2052 NSW", Receivers, {C("2052", "UNSW SYDNEY", "NSW")}},
      // Junk stays junk.
      {{"zzqxj"}, "ZZQXJ", "", {}},
      {{"qqqqqqqq"}, "QQQQQQQQ", "", {}},
      {{"$10"}, "$10", "", {}},
      {{std::string(41, 'x')}, std::string(41, 'X'), "", {}},
      {{"xyzzy", "3000"}, "XYZZY 3000", "", {}},
  };
  return cases;
}

// Turns each row of Cases() into the complete expected output and runs norv with its arguments
// through a pipe, where no prompt or highlighting may appear in the text.
TEST(FallbackAnswers, FollowTheNotFoundLineWithAHeadingAndTheUsualResultLines) {
  for (const AnswerCase& c : Cases()) {
    std::vector<std::string> argv = {NorvBinary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.notFound);
    // The output starts with an empty line. For ZZQXJ, whose heading and lines are empty, the
    // whole expected text is "\nZZQXJ not found\n".
    std::string expected = "\n" + c.notFound + " not found\n";
    if (!c.heading.empty()) expected += c.heading + "\n";
    for (const std::string& line : c.lines) expected += line + "\n";
    PipedResult result = RunPiped(argv);
    EXPECT_EQ(result.out, expected);
    // A query that is not found is no error: the status is 0 and nothing goes to standard error,
    // even for the junk rows.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
  }
}

// An answer longer than the scan keeps (279 places of NSW hold CREEK) is listed whole, in
// stored order, by a pass of its own.
TEST(FallbackAnswers, AnAnswerOfHundredsOfPlacesIsListedWhole) {
  PipedResult result = RunPiped({NorvBinary(), "creek", "nsw"});
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> lines;
  size_t from = 0;
  // Cuts the output into lines without their newlines, moving from to one past each newline. Text
  // after the last newline would not be counted as a line.
  for (size_t end; (end = result.out.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(result.out.substr(from, end - from));
  // Three lines come before the places: the empty one, the not-found line and the heading, so 282
  // in all. ASSERT stops here on a wrong count, because the fixed indexes below could otherwise
  // reach past the end of a short list.
  ASSERT_EQ(lines.size(), 3u + 279u);
  EXPECT_EQ(lines[1], "CREEK NSW not found");
  EXPECT_EQ(lines[2], "CREEK in NSW:");
  EXPECT_EQ(lines[3], N("ACACIA CREEK", "NSW", "2476"));
  EXPECT_EQ(lines.back(), N("YIPPIN CREEK", "NSW", "2446"));
}

// The localities that the source marks as removed from their postcode are gone, with the
// places that keep their names elsewhere.
TEST(FallbackAnswers, TheRemovedLocalitiesAreNoLongerListed) {
  PipedResult result = RunPiped({NorvBinary(), "blackbutt"});
  // BLACKBUTT is found as typed, so no not-found line and no heading come before the places;
  // comparing the whole output rules out any further place in the answer.
  EXPECT_EQ(result.out, "\n" + N("BLACKBUTT", "NSW", "2529") + "\n" +
                            N("BLACKBUTT", "QLD", "4314") + "\n" +
                            N("BLACKBUTT NORTH", "QLD", "4314") + "\n" +
                            N("BLACKBUTT SOUTH", "QLD", "4314") + "\n");
  result = RunPiped({NorvBinary(), "4306"});
  EXPECT_EQ(result.out.find("BENARKIN"), std::string::npos);
  // Shows that 4306 still gives a listing; without this, an empty output would pass the check
  // above.
  EXPECT_NE(result.out.find("4306: WIVENHOE POCKET"), std::string::npos);
}

// `line` with its `length` characters from `from` (0-based) in [ ], as HighlightedRow shows
// the bold ones.
std::string Marked(const std::string& line, size_t from, size_t length) {
  // Marked("NORTH MALENY", 6, 6) gives "NORTH [MALENY]". from must not lie beyond the end of the
  // line, or substr throws; a length that runs past the end is cut.
  return line.substr(0, from) + "[" + line.substr(from, length) + "]" + line.substr(from + length);
}

// On a terminal: the heading in low intensity, the part that matched in bold, as in any
// listing; the terminal is left as it was.
TEST(FallbackAnswers, ShowThePartThatMatchedInBoldOnATerminal) {
  // A query and the screen rows it must leave. The expected rows carry brackets only in the result
  // lines, so bold text in the not-found line or in the heading fails a case too.
  struct BoldCase {
    std::vector<std::string> args;
    std::vector<std::string> rows;  // from row 2: the not-found line, the heading, the lines
  };
  // The marked part is the name as the list spells it, not as it was typed: OCONNOR has 7 letters,
  // but O'CONNOR is marked over 8 characters with its apostrophe, and PARRAMATA (9) marks
  // PARRAMATTA (10). In NORTH MALENY the mark starts at 6, after "NORTH ". For a postcode query
  // the digits are marked and the place is not.
  const BoldCase cases[] = {
      {{"richmond", "tas"},
       {"RICHMOND TAS not found", "RICHMOND in TAS:", Marked(N("RICHMOND", "TAS", "7025"), 0, 8)}},
      {{"mt", "isa", "qld"},
       {"MT ISA QLD not found", "as MOUNT ISA in QLD:", Marked(N("MOUNT ISA", "QLD", "4825"), 0, 9),
        Marked(N("MOUNT ISA BC", "QLD", "4825"), 0, 9),
        Marked(N("MOUNT ISA CITY", "QLD", "4825"), 0, 9),
        Marked(N("MOUNT ISA DC", "QLD", "4825"), 0, 9),
        Marked(N("MOUNT ISA EAST", "QLD", "4825"), 0, 9)}},
      {{"oconnor", "act"},
       {"OCONNOR ACT not found",
        "as O'CONNOR in ACT:", Marked(N("O'CONNOR", "ACT", "2602"), 0, 8)}},
      {{"parramata", "qld"},
       {"PARRAMATA QLD not found",
        "nearest names to PARRAMATA in QLD:", Marked(N("PARRAMATTA PARK", "QLD", "4870"), 0, 10)}},
      {{"maleny", "vic"},
       {"MALENY VIC not found", "MALENY, not in VIC:", Marked(N("MALENY", "QLD", "4552"), 0, 6),
        Marked(N("NORTH MALENY", "QLD", "4552"), 6, 6)}},
      {{"4552", "qld"},
       {"4552 QLD not found", "in QLD 4552:", Marked(C("4552", "BALD KNOB", "QLD"), 0, 4)}},
      {{"2052"}, {"2052 not found", Receivers, Marked(C("2052", "UNSW SYDNEY", "NSW"), 0, 4)}},
      // A receiver's postcode holds the digits inside it, where they are in bold.
      {{"771"}, {"771 not found", Receivers, Marked(C("1771", "PENNANT HILLS", "NSW"), 1, 3)}},
  };
  for (const BoldCase& c : cases) {
    std::vector<std::string> argv = {NorvBinary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.rows[0]);
    PtySession session(argv);
    ASSERT_EQ(session.WaitForExit(), 0);
    // Screen rows count from 1, and the empty line that norv prints first takes row 1.
    EXPECT_EQ(session.RowText(1), "");
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(session.HighlightedRow(int(i) + 2), c.rows[i]);
    // Each answer is shown whole but that of 4552 QLD, of which the first line is enough.
    if (c.args[0] != "4552") {
      // The row after the last expected one must be empty: three expected rows fill screen rows 2
      // to 4, so row 5 is checked, and an extra place would be seen there.
      EXPECT_EQ(session.HighlightedRow(int(c.rows.size()) + 2), "");
    }
    EXPECT_TRUE(session.PenIsDefault());
    EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
  }
}

// A long answer pages as any listing: the not-found line and the heading count as lines of
// the first page, Space shows the next page, Esc ends the run.
TEST(FallbackAnswers, ALongAnswerPagesAndEndsWithEsc) {
  // Walks through a listing with more places than fit on the window: first page, Space, second
  // page, Esc. CREEK in QLD is long enough to need a third, since the prompt is there again after
  // the second.
  PtySession session({NorvBinary(), "creek", "qld"});
  ASSERT_TRUE(session.WaitForText(Prompt));
  // Seeing the prompt does not prove that output has stopped, so the rows are read only after a
  // quiet spell.
  ASSERT_TRUE(session.WaitForQuiet());
  // The empty first line has scrolled off the top: it, the not-found line, the heading and 23
  // places make 26 lines for 25 rows.
  EXPECT_EQ(session.RowText(1), "CREEK QLD not found");
  EXPECT_EQ(session.RowText(2), "CREEK in QLD:");
  EXPECT_EQ(session.HighlightedRow(3), Marked(N("ALBANY CREEK", "QLD", "4035"), 7, 5));
  EXPECT_EQ(session.RowText(25), N("BRUSH CREEK", "QLD", "4387") + Prompt);

  session.Send(" ");
  ASSERT_TRUE(session.WaitForQuiet());
  // Only the first word of the prompt is looked for, so a partly erased prompt is caught as well.
  EXPECT_EQ(session.RowText(24).find(PromptFirstWord), std::string::npos)
      << "the old prompt is erased";
  EXPECT_EQ(session.RowText(25), N("COAL CREEK", "QLD", "4312") + Prompt);

  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  // Ending the line scrolls the screen up by one, so the last place moves from row 25 to row 24,
  // and the exact comparison shows that the prompt is gone from it.
  EXPECT_EQ(session.RowText(24), N("COAL CREEK", "QLD", "4312"));
  auto [column, row] = session.Cursor();
  EXPECT_EQ(column, 1);
  EXPECT_EQ(session.RowText(row), "");
  EXPECT_TRUE(session.PenIsDefault());
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
}

// On a window of three rows the first prompt comes after the first result line: an Esc there
// ends the answer.
TEST(FallbackAnswers, EscAtTheFirstPromptEndsTheAnswer) {
  PtyOptions options;
  // Three rows hold just the not-found line, the heading and one place with the prompt, so the
  // prompt comes as early as a listing can show a result.
  options.rows = 3;
  PtySession session({NorvBinary(), "mt", "isa"}, options);
  ASSERT_TRUE(session.WaitForText(Prompt));
  ASSERT_TRUE(session.WaitForQuiet());
  EXPECT_EQ(session.RowText(1), "MT ISA not found");
  EXPECT_EQ(session.RowText(2), "as MOUNT ISA:");
  EXPECT_EQ(session.RowText(3), N("MOUNT ISA", "QLD", "4825") + Prompt);
  session.Send("\x1b");
  EXPECT_EQ(session.WaitForExit(), 0);
  // MOUNT ISA BC is the second place of this answer, so its absence shows that the listing did not
  // go on after the Esc.
  EXPECT_EQ(session.Output().find("MOUNT ISA BC"), std::string::npos);
  // As after the longer listing, the last line has moved up one row, here from 3 to 2, and has
  // lost its prompt.
  EXPECT_EQ(session.RowText(2), N("MOUNT ISA", "QLD", "4825"));
  EXPECT_TRUE(SameMode(session.ModeBefore(), session.ModeNow()));
}

}  // namespace
}  // namespace norv::testing
