#include "answers/other_forms.h"

#include "answers/word_lists.h"

namespace norv {

namespace {

// The direction words as names write them, short forms too.
constexpr std::string_view Directions =
    "NORTH|SOUTH|EAST|WEST|CENTRAL|UPPER|LOWER|N=NORTH|S=SOUTH|E=EAST|W=WEST|NTH=NORTH|STH=SOUTH|"
    "UPR=UPPER|LWR=LOWER";
// The words of an organisation that a place's name may hold at either end.
constexpr std::string_view Organisations = "AIRPORT|RAAF|HOSPITAL|BASE|BARRACKS|CAMPUS";
// The words after a city's name that mean its centre.
constexpr std::string_view Centre = "CBD|CITY|CENTRE|CENTER";
constexpr std::string_view ShortNames =
    "FREO=FREMANTLE|BRISSIE=BRISBANE|BRIZZY=BRISBANE|BRIS VEGAS=BRISBANE|BUNDY=BUNDABERG|"
    "THE GONG=WOLLONGONG|NEWY=NEWCASTLE|THE ALICE=ALICE SPRINGS|MELBS=MELBOURNE|PADDO=PADDINGTON";

// The words around a place's own name that name a part of it: its centre, or a body there.
bool IsAround(std::string_view word) {
  return !LookUp(Organisations, word).empty() || !LookUp(Centre, word).empty();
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
  const std::string_view lastAsDirection = LookUp(Directions, last),
                         firstAsDirection = LookUp(Directions, first);
  if (!lastAsDirection.empty() || !LookUp(Organisations, last).empty()) {
    const std::string_view word = lastAsDirection.empty() ? last : lastAsDirection;
    if (word.size() > last.size()) Join(out.forms[out.count++], beforeLast, word);
    Join(out.forms[out.count++], word, beforeLast);
  } else if (!firstAsDirection.empty() || !LookUp(Organisations, first).empty()) {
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
  return LookUp(ShortNames, run);
}

}  // namespace norv
