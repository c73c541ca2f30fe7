// The answers after a not-found line for the queries that people type, a table for each way of
// writing a place that the readings read, through the real binary with its output piped. The
// lines are those of the list: a test below finds each of them in the plain search for its
// name or its postcode. Among them, the misleading answers of before, which must now answer
// right or stop at the not-found line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_lines.h"
#include "tests/support/piped_run.h"
#include "tests/support/pty_session.h"

namespace norv::testing {
namespace {

struct CauseCase {
  std::vector<std::string> args;
  std::string notFound;  // the query as the not-found line shows it
  std::string heading;   // empty: the not-found line is all
  std::vector<std::string> lines;
};

const std::vector<CauseCase>& Cases() {
  static const std::vector<CauseCase> cases = {
      // Postcodes as people write them: marks, a glued state, POSTCODE and PC, O for 0, a
      // sign, split digits. PC 4552 was a name (TEPCO STATION).
      {{"pc", "3065"}, "PC 3065", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"(3065)"}, "(3065)", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"#3065"}, "#3065", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"3065."}, "3065.", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"vic3065"}, "VIC3065", "in VIC 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"fitzroy", "vic3065"},
       "FITZROY VIC3065",
       "FITZROY in VIC 3065:",
       {N("FITZROY", "VIC", "3065")}},
      {{"postcode", "for", "fitzroy", "vic"},
       "POSTCODE FOR FITZROY VIC",
       "FITZROY in VIC:",
       {N("FITZROY", "VIC", "3065"), N("FITZROY NORTH", "VIC", "3068")}},
      {{"p/c", "3065"}, "P/C 3065", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"3O65"}, "3O65", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"-3065"}, "-3065", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      // Four digits split by a blank, wherever the blank falls, and nothing else; a five-digit
      // number lists the postcodes that leave one of its digits out, where places have them.
      {{"30", "65"}, "30 65", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"3", "065"}, "3 065", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"306", "5"}, "306 5", "in postcode 3065:", {C("3065", "FITZROY", "VIC")}},
      {{"04", "52"}, "04 52", "", {}},
      {{"30", "650"}, "30 650", "", {}},
      {{"30000"}, "30000", "postcodes one digit from 30000:", {C("3000", "MELBOURNE", "VIC")}},
      {{"99099"}, "99099", "postcodes one digit from 99099:", {C("9999", "NORTH POLE", "VIC")}},
      // Direction words on the other side, before any nearest name: SYDNEY NORTH was near SYDNEY
      // SOUTH.
      {{"sydney", "north"},
       "SYDNEY NORTH",
       "as NORTH SYDNEY:",
       {N("NORTH SYDNEY", "NSW", "2055"), N("NORTH SYDNEY", "NSW", "2059"),
        N("NORTH SYDNEY", "NSW", "2060")}},
      {{"hobart", "north"},
       "HOBART NORTH",
       "as NORTH HOBART:",
       {N("NORTH HOBART", "TAS", "7000"), N("NORTH HOBART", "TAS", "7002")}},
      {{"fremantle", "e"},
       "FREMANTLE E",
       "as EAST FREMANTLE:",
       {N("EAST FREMANTLE", "WA", "6158")}},
      {{"north", "mordialloc"},
       "NORTH MORDIALLOC",
       "as MORDIALLOC NORTH:",
       {N("MORDIALLOC NORTH", "VIC", "3195")}},
      // States written out, dotted, bracketed; a state's name alone is no place, and after MOUNT it
      // is the name's.
      {{"maleny", "queensland"},
       "MALENY QUEENSLAND",
       "MALENY in QLD:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      {{"manly", "n.s.w."},
       "MANLY N.S.W.",
       "MANLY in NSW:",
       {N("MANLY", "NSW", "1655"), N("MANLY", "NSW", "2095"), N("MANLY EAST", "NSW", "2095"),
        N("MANLY VALE", "NSW", "2093"), N("NORTH MANLY", "NSW", "2100")}},
      {{"fitzroy", "(vic)"},
       "FITZROY (VIC)",
       "FITZROY in VIC:",
       {N("FITZROY", "VIC", "3065"), N("FITZROY NORTH", "VIC", "3068")}},
      {{"New", "South", "Wales"}, "NEW SOUTH WALES", "", {}},
      {{"Northern", "Territory"}, "NORTHERN TERRITORY", "", {}},
      {{"mt", "victoria", "new", "south", "wales"},
       "MT VICTORIA NEW SOUTH WALES",
       "as MOUNT VICTORIA in NSW:",
       {N("MOUNT VICTORIA", "NSW", "2786")}},
      // Nearest names word by word, closest first; ADELAIDE CBD was near ADELAIDE BC, HUNTER VALLEY
      // near WINTER VALLEY; TOWNSVILE WEST QLD was not found once WEST was found in other names,
      // TOOWOMBA CITY QLD answered CITY in QLD.
      {{"wagga", "wagaa"},
       "WAGGA WAGAA",
       "nearest names to WAGGA WAGAA:",
       {N("WAGGA WAGGA", "NSW", "2650"), N("EAST WAGGA WAGGA", "NSW", "2650"),
        N("NORTH WAGGA WAGGA", "NSW", "2650"), N("WAGGA WAGGA BC", "NSW", "2650"),
        N("WAGGA WAGGA NORTH", "NSW", "2650"), N("WAGGA WAGGA RAAF", "NSW", "2651"),
        N("WAGGA WAGGA SOUTH", "NSW", "2650")}},
      {{"townsvile", "west", "qld"},
       "TOWNSVILE WEST QLD",
       "nearest names to TOWNSVILE WEST in QLD:",
       {N("TOWNSVILLE WEST", "QLD", "4810")}},
      {{"toowomba", "city", "qld"},
       "TOOWOMBA CITY QLD",
       "nearest names to TOOWOMBA CITY in QLD:",
       {N("TOOWOOMBA CITY", "QLD", "4350")}},
      {{"hunter", "valley"}, "HUNTER VALLEY", "", {}},
      {{"toowomba", "nth", "qld"}, "TOOWOMBA NTH QLD", "", {}},
      // A short word takes the one edit beside a long word typed right, never beside only short
      // ones; an S added at the end (a plural, a possessive: a business, a region) is no slip,
      // though an S typed for another letter is. EVELEIGHS was near EVELEIGH, TOOWOOMBAS folded
      // into TOOWOOMBA SOUTH.
      {{"tweed", "hads"},
       "TWEED HADS",
       "nearest names to TWEED HADS:",
       {N("TWEED HEADS", "NSW", "2485"), N("TWEED HEADS SOUTH", "NSW", "2486"),
        N("TWEED HEADS SOUTH DC", "NSW", "2486"), N("TWEED HEADS WEST", "NSW", "2485")}},
      {{"palm", "bech"}, "PALM BECH", "", {}},
      {{"eveleighs"}, "EVELEIGHS", "", {}},
      {{"toowoombas"}, "TOOWOOMBAS", "", {}},
      {{"eveleighx"}, "EVELEIGHX", "nearest names to EVELEIGHX:", {N("EVELEIGH", "NSW", "2015")}},
      // The city's own centre, the words of an organisation around a place or in another order.
      {{"adelaide", "cbd"},
       "ADELAIDE CBD",
       "as ADELAIDE:",
       {N("ADELAIDE", "SA", "5000"), N("ADELAIDE", "SA", "5001"), N("ADELAIDE", "SA", "5801")}},
      {{"darwin", "cbd"},
       "DARWIN CBD",
       "as DARWIN:",
       {N("DARWIN", "NT", "0800"), N("DARWIN", "NT", "0801")}},
      {{"uni", "of", "tasmania"},
       "UNI OF TASMANIA",
       "as UNIVERSITY OF TASMANIA:",
       {N("UNIVERSITY OF TASMANIA", "TAS", "7005")}},
      {{"airport", "melbourne"},
       "AIRPORT MELBOURNE",
       "as MELBOURNE AIRPORT:",
       {N("MELBOURNE AIRPORT", "VIC", "3045")}},
      {{"raaf", "edinburgh"},
       "RAAF EDINBURGH",
       "as EDINBURGH RAAF:",
       {N("EDINBURGH RAAF", "SA", "5111")}},
      {{"amberley", "raaf", "base"},
       "AMBERLEY RAAF BASE",
       "as AMBERLEY:",
       {N("AMBERLEY", "QLD", "4306")}},
      // Pasted text: symbols, quotes, a dash between two names.
      {{"Maleny", "\xE2\x98\x80"},
       "MALENY \xE2\x98\x80",
       "as MALENY:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      {{"\xE2\x80\x9CMaleny\xE2\x80\x9D"},
       "\xE2\x80\x9CMALENY\xE2\x80\x9D",
       "as MALENY:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      {{"Glenelg", "\xE2\x80\x93", "Adelaide"},
       "GLENELG \xE2\x80\x93 ADELAIDE",
       "ADELAIDE:",
       {N("ADELAIDE", "SA", "5000"), N("ADELAIDE", "SA", "5001"), N("ADELAIDE", "SA", "5801"),
        N("ADELAIDE AIRPORT", "SA", "5950"), N("ADELAIDE BC", "SA", "5000"),
        N("ADELAIDE LEAD", "VIC", "3465"), N("ADELAIDE PARK", "QLD", "4703"),
        N("ADELAIDE RIVER", "NT", "0846"), N("BRISBANE ADELAIDE STREET", "QLD", "4000"),
        N("NORTH ADELAIDE", "SA", "5006"), N("NORTH ADELAIDE MELBOURNE ST", "SA", "5006"),
        N("PORT ADELAIDE", "SA", "5015"), N("PORT ADELAIDE BC", "SA", "5015"),
        N("PORT ADELAIDE DC", "SA", "5015")}},
      {{"Maleny\xE2\x80\x94Montville"},
       "MALENY\xE2\x80\x94MONTVILLE",
       "MONTVILLE:",
       {N("MONTVILLE", "QLD", "4560")}},
      {{"Kippa\xE2\x80\x93Ring"},
       "KIPPA\xE2\x80\x93RING",
       "as KIPPA-RING:",
       {N("KIPPA-RING", "QLD", "4021")}},
      // Addresses: the country left out, the place after a street, a house number that is no
      // postcode.
      {{"1", "Main", "Rd,", "Maleny", "Queensland", "Australia"},
       "1 MAIN RD, MALENY QUEENSLAND AUSTRALIA",
       "MALENY in QLD:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      {{"5", "George", "St", "Maleny"},
       "5 GEORGE ST MALENY",
       "MALENY:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      {{"123", "smith", "st", "fitzroy", "vic"},
       "123 SMITH ST FITZROY VIC",
       "FITZROY in VIC:",
       {N("FITZROY", "VIC", "3065"), N("FITZROY NORTH", "VIC", "3068")}},
      // Abbreviations of addresses as folds: HTS, MTN, PT as POINT as well as PORT, a hyphen
      // between words.
      {{"blue", "mtn", "hts"},
       "BLUE MTN HTS",
       "as BLUE MOUNTAIN HEIGHTS:",
       {N("BLUE MOUNTAIN HEIGHTS", "QLD", "4350")}},
      {{"pt", "vernon"}, "PT VERNON", "as POINT VERNON:", {N("POINT VERNON", "QLD", "4655")}},
      {{"port-macquarie"},
       "PORT-MACQUARIE",
       "as PORT MACQUARIE:",
       {N("PORT MACQUARIE", "NSW", "2444"), N("PORT MACQUARIE BC", "NSW", "2444")}},
      {{"kurrajong", "hts"},
       "KURRAJONG HTS",
       "as KURRAJONG HEIGHTS:",
       {N("KURRAJONG HEIGHTS", "NSW", "2758")}},
      // A place before its city, with a postcode near the city's, across a border too: the
      // longest first words first, the place of an address too; none where the two are far apart
      // (the NORTH SHORE of NSW is near Port Macquarie).
      {{"kings", "cross", "sydney"},
       "KINGS CROSS SYDNEY",
       "as KINGS CROSS near SYDNEY:",
       {N("KINGS CROSS", "NSW", "2011")}},
      {{"hampton", "north", "melbourne"},
       "HAMPTON NORTH MELBOURNE",
       "as HAMPTON NORTH near MELBOURNE:",
       {N("HAMPTON NORTH", "VIC", "3188")}},
      {{"toowong", "brisbane", "qld"},
       "TOOWONG BRISBANE QLD",
       "as TOOWONG near BRISBANE in QLD:",
       {N("TOOWONG", "QLD", "4066")}},
      {{"5", "george", "st", "fitzroy", "melbourne"},
       "5 GEORGE ST FITZROY MELBOURNE",
       "as FITZROY near MELBOURNE:",
       {N("FITZROY", "VIC", "3065")}},
      {{"queanbeyan", "canberra"},
       "QUEANBEYAN CANBERRA",
       "as QUEANBEYAN near CANBERRA:",
       {N("QUEANBEYAN", "NSW", "2620")}},
      {{"north", "shore", "sydney"}, "NORTH SHORE SYDNEY", "", {}},
      {{"maleny", "sydney"}, "MALENY SYDNEY", "", {}},
      // Short names of cities, after every reading of the name as written but before the
      // nearest names: MELBS was near MELBA.
      {{"freo"},
       "FREO",
       "as FREMANTLE:",
       {N("FREMANTLE", "WA", "6160"), N("FREMANTLE", "WA", "6959")}},
      {{"melbs"},
       "MELBS",
       "as MELBOURNE:",
       {N("MELBOURNE", "VIC", "3000"), N("MELBOURNE", "VIC", "3001"), N("MELBOURNE", "VIC", "3004"),
        N("MELBOURNE", "VIC", "8001")}},
      // A postcode without a state says it is one.
      {{"maleny", "4552"},
       "MALENY 4552",
       "MALENY in postcode 4552:",
       {N("MALENY", "QLD", "4552"), N("NORTH MALENY", "QLD", "4552")}},
      // The decision's edges: a postcode's places in the state given whatever place comes last, a
      // folded run of two letters, a run of digits only.
      {{"2620", "act"},
       "2620 ACT",
       "in ACT 2620:",
       {C("2620", "BEARD", "ACT"), C("2620", "HUME", "ACT"), C("2620", "KOWEN", "ACT"),
        C("2620", "KOWEN FOREST", "ACT"), C("2620", "OAKS ESTATE", "ACT"),
        C("2620", "PADDYS RIVER", "ACT"), C("2620", "THARWA", "ACT"), C("2620", "TOP NAAS", "ACT"),
        C("2620", "WILLIAMSDALE", "ACT")}},
      {{"a-b", "vic"}, "A-B VIC", "", {}},
      {{"9", "nsw"}, "9 NSW", "9, not in NSW:", {N("MURRAY LOCK NO 9", "VIC", "3496")}},

  };
  return cases;
}

std::string NorvOutput(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {NorvBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  const PipedResult result = RunPiped(argv);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  return result.out;
}

TEST(AnswersByCause, ReadTheQueryAsItWasMeant) {
  for (const CauseCase& c : Cases()) {
    SCOPED_TRACE(c.notFound);
    std::string expected = "\n" + c.notFound + " not found\n";
    if (!c.heading.empty()) expected += c.heading + "\n";
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(NorvOutput(c.args), expected);
  }
}

// Each line expected above is one that the plain search lists for the place's name (or, for
// a postcode's line, for the postcode): a place of the list, as it is written there.
TEST(AnswersByCause, ListOnlyPlacesOfTheList) {
  for (const CauseCase& c : Cases()) {
    for (const std::string& line : c.lines) {
      SCOPED_TRACE(line);
      const bool byCode = line[4] == ':';
      std::string key = byCode ? line.substr(0, 4) : line.substr(0, line.find(".."));
      if (key.size() > 32) key = key.substr(0, key.rfind(' ', 32));
      const std::string listed = NorvOutput({key});
      EXPECT_NE(listed.find("\n" + line + "\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace norv::testing
