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

void OtherFormsOf(std::string_view run, OtherForms& out) {
  const size_t firstBlank = run.find(' '), lastBlank = run.rfind(' ');
  if (firstBlank == std::string_view::npos) return;
  // A direction word or an organisation's at the other end; a short direction word also
  // written out at its own end (N SYDNEY, MALENY NTH), as names have it. The last word first.
  for (int end = 0; end < 2; ++end) {
    const std::string_view word = end == 0 ? Slice(run, lastBlank + 1) : Slice(run, 0, firstBlank);
    const std::string_view rest = end == 0 ? Slice(run, 0, lastBlank) : Slice(run, firstBlank + 1);
    std::string_view as = LookUp(Directions, word);
    if (as.empty()) as = LookUp(Organisations, word);
    if (as.empty()) continue;
    // [own end, other end]: the word after the rest, or before it.
    if (as.size() > word.size())
      Join(out.forms[out.count++], end == 0 ? rest : as, end == 0 ? as : rest);
    Join(out.forms[out.count++], end == 0 ? as : rest, end == 0 ? rest : as);
    break;
  }
  // The place's own name, with what is around it left out at both ends.
  std::string_view core = run;
  for (size_t blank; (blank = core.rfind(' ')) != std::string_view::npos;) {
    if (IsAround(Slice(core, blank + 1))) {
      core = Slice(core, 0, blank);
    } else if (IsAround(Slice(core, 0, core.find(' ')))) {
      core = Slice(core, core.find(' ') + 1);
    } else {
      break;
    }
  }
  if (core.size() < run.size()) out.forms[out.count++].Append(core);
}

}  // namespace norv
