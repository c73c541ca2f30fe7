#include "driver/other_forms.h"

#include <array>
#include <initializer_list>

namespace norv {

namespace {

struct Pair {
  std::string_view from, to;
};

// A direction word, short or long, as the word a name holds; empty for any other word.
std::string_view Direction(std::string_view word) {
  static constexpr std::array<Pair, 15> Directions = {{{"NORTH", "NORTH"},
                                                       {"SOUTH", "SOUTH"},
                                                       {"EAST", "EAST"},
                                                       {"WEST", "WEST"},
                                                       {"CENTRAL", "CENTRAL"},
                                                       {"UPPER", "UPPER"},
                                                       {"LOWER", "LOWER"},
                                                       {"N", "NORTH"},
                                                       {"S", "SOUTH"},
                                                       {"E", "EAST"},
                                                       {"W", "WEST"},
                                                       {"NTH", "NORTH"},
                                                       {"STH", "SOUTH"},
                                                       {"UPR", "UPPER"},
                                                       {"LWR", "LOWER"}}};
  for (const Pair& p : Directions)
    if (word == p.from) return p.to;
  return {};
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

// The words of an organisation that a place's name may hold at either end.
bool IsOrganisation(std::string_view word) {
  return IsOneOf(word, {"AIRPORT", "RAAF", "HOSPITAL", "BASE", "BARRACKS", "CAMPUS"});
}

// The words around a place's own name that name a part of it: its centre, or a body there.
bool IsAround(std::string_view word) {
  return IsOrganisation(word) || IsOneOf(word, {"CBD", "CITY", "CENTRE", "CENTER"});
}

void Join(WorkText& text, std::string_view a, std::string_view b) {
  text.Append(a);
  if (!a.empty() && !b.empty()) text.Append(' ');
  text.Append(b);
}

}  // namespace

OtherForms OtherFormsOf(std::string_view run) {
  OtherForms out;
  const size_t firstBlank = run.find(' '), lastBlank = run.rfind(' ');
  if (firstBlank == std::string_view::npos) return out;
  const std::string_view first = Slice(run, 0, firstBlank), last = Slice(run, lastBlank + 1);
  const std::string_view afterFirst = Slice(run, firstBlank + 1),
                         beforeLast = Slice(run, 0, lastBlank);
  // A direction word or an organisation's at the other end; a short direction word also
  // written out at its own end (N SYDNEY, MALENY NTH), as names have it.
  const std::string_view lastAsDirection = Direction(last), firstAsDirection = Direction(first);
  if (!lastAsDirection.empty() || IsOrganisation(last)) {
    const std::string_view word = lastAsDirection.empty() ? last : lastAsDirection;
    if (word.size() > last.size()) Join(out.forms[out.count++], beforeLast, word);
    Join(out.forms[out.count++], word, beforeLast);
  } else if (!firstAsDirection.empty() || IsOrganisation(first)) {
    const std::string_view word = firstAsDirection.empty() ? first : firstAsDirection;
    if (word.size() > first.size()) Join(out.forms[out.count++], word, afterFirst);
    Join(out.forms[out.count++], afterFirst, word);
  }
  // The place's own name, with what is around it left out at both ends.
  std::string_view core = run;
  for (;;) {
    const size_t blank = core.rfind(' ');
    if (blank != std::string_view::npos && IsAround(Slice(core, blank + 1))) {
      core = Slice(core, 0, blank);
      continue;
    }
    const size_t front = core.find(' ');
    if (front != std::string_view::npos && IsAround(Slice(core, 0, front))) {
      core = Slice(core, front + 1);
      continue;
    }
    break;
  }
  if (core.size() < run.size()) out.forms[out.count++] = WorkText(core);
  return out;
}

std::string_view CityOfShortName(std::string_view run) {
  static constexpr std::array<Pair, 10> ShortNames = {{{"FREO", "FREMANTLE"},
                                                       {"BRISSIE", "BRISBANE"},
                                                       {"BRIZZY", "BRISBANE"},
                                                       {"BRIS VEGAS", "BRISBANE"},
                                                       {"BUNDY", "BUNDABERG"},
                                                       {"THE GONG", "WOLLONGONG"},
                                                       {"NEWY", "NEWCASTLE"},
                                                       {"THE ALICE", "ALICE SPRINGS"},
                                                       {"MELBS", "MELBOURNE"},
                                                       {"PADDO", "PADDINGTON"}}};
  for (const Pair& p : ShortNames)
    if (run == p.from) return p.to;
  return {};
}

}  // namespace norv
