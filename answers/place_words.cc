#include "answers/place_words.h"

#include <algorithm>
#include <array>

#include "placestore/state_names.h"
#include "text/text_forms.h"

namespace norv {

namespace {

struct Token {
  std::string_view text;
  bool commaBefore = false;
};

constexpr size_t MostTokens = 128;

bool IsPostcode(std::string_view word, uint16_t& postcode) {
  if ((word.size() != 3 && word.size() != 4) || !IsDigits(word)) return false;
  postcode = 0;
  for (char c : word) postcode = uint16_t(postcode * 10 + (c - '0'));
  return true;
}

// The kinds of street in an address, which name no place on their own.
bool IsStreetKind(std::string_view word) {
  static constexpr std::array<std::string_view, 34> Kinds = {
      "ST",    "ST.",     "STREET", "RD",     "RD.",  "ROAD",    "AVE",  "AV",    "AVENUE",
      "DR",    "DRIVE",   "CT",     "COURT",  "PL",   "PLACE",   "CRES", "CR",    "CRESCENT",
      "HWY",   "HIGHWAY", "PDE",    "PARADE", "TCE",  "TERRACE", "CL",   "CLOSE", "GR",
      "GROVE", "LANE",    "LN",     "WAY",    "BLVD", "UNIT",    "APT"};
  for (std::string_view kind : Kinds)
    if (word == kind) return true;
  return false;
}

// Whether a run of words (not the whole name part) may be a place's name: it holds a word of
// three or more characters that is neither a number nor a street's kind.
bool MayName(const Token* tokens, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::string_view word = tokens[i].text;
    if (word.size() >= 3 && !IsDigits(word) && !IsStreetKind(word)) return true;
  }
  return false;
}

// Whether the word at `i` is a street's kind after the street's name (SMITH ST, not 3182 ST
// KILDA, where ST is SAINT).
bool EndsAStreet(const Token* tokens, size_t i) {
  return i > 0 && IsStreetKind(tokens[i].text) && !IsDigits(tokens[i - 1].text);
}

// Takes a state or a postcode (one of each at most) from `token`; false when it is neither or
// its kind is already taken.
bool TakePlaceWord(const Token& token, PlaceWords& words) {
  uint8_t state = StateNumber(token.text);
  if (state != 0 && words.state == 0) {
    words.state = state;
    return true;
  }
  uint16_t postcode;
  if (!words.hasPostcode && IsPostcode(token.text, postcode)) {
    words.hasPostcode = true;
    words.postcode = postcode;
    return true;
  }
  return false;
}

// Two places joined by a dash (SYDNEY-PARRAMATTA, or pasted with a long dash, which reads as
// a hyphen): the place after the dash is the shortest run, read only where the name as written
// is none. A part of a hyphened name (RING of KIPPA-RING) answers only where it is a place's
// whole name, as any shorter run does.
void AddPartAfterDash(PlaceWords& words) {
  if (words.runCount == 0 || words.runCount == PlaceWords::MostRuns) return;
  const std::string_view shortest = words.runs[words.runCount - 1].view();
  const size_t dash = shortest.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || shortest[dash - 1] < 'A' ||
      shortest[dash - 1] > 'Z')
    return;
  const std::string_view part = Slice(shortest, dash + 1);
  if (part.size() < 3 || part.find(' ') != std::string_view::npos) return;
  for (char c : part)
    if (c < 'A' || c > 'Z') return;
  words.runs[words.runCount++] = WorkText(part);
}

}  // namespace

uint8_t StateNumber(std::string_view word) {
  for (uint8_t state = 1; state < StateNames.size(); ++state)
    if (word == StateText(state)) return state;
  return 0;
}

bool IsDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

PlaceWords ReadPlaceWords(std::string_view query) {
  PlaceWords words;
  // The words, split at blanks and at commas, each knowing whether a comma stood before it.
  std::array<Token, MostTokens> tokens;
  size_t count = 0;
  bool comma = false;
  size_t at = 0;
  while (at < query.size()) {
    if (query[at] == ' ' || query[at] == ',') {
      comma = comma || query[at] == ',';
      ++at;
      continue;
    }
    size_t end = at;
    while (end < query.size() && query[end] != ' ' && query[end] != ',') ++end;
    if (count == tokens.size()) break;
    tokens[count++] = {Slice(query, at, end - at), comma};
    comma = false;
    at = end;
  }

  // Place words at the end, then at the start: at most a state and a postcode in all. A number
  // before a street is the house's, not a postcode (123 SMITH ST FITZROY VIC).
  size_t first = 0, last = count;
  while (last > first && TakePlaceWord(tokens[last - 1], words)) --last;
  bool street = false;
  for (size_t i = first; i < last; ++i) street = street || EndsAStreet(tokens.data(), i);
  while (first < last && !(street && IsDigits(tokens[first].text)) &&
         TakePlaceWord(tokens[first], words))
    ++first;
  // Without place words the whole query is the first run; an address's place (after its last
  // comma or street) gives the shorter ones.
  const bool whole = !words.HasPlaceWords();
  if (whole) {
    words.runs[0] = WorkText(query);
    words.runCount = 1;
  }
  // The name is in the last part of what is left, where commas separate parts.
  const size_t start = first;
  for (size_t i = last; i > first + 1; --i) {
    if (tokens[i - 1].commaBefore || (whole && EndsAStreet(tokens.data(), i - 2))) {
      first = i - 1;
      break;
    }
  }
  if (whole && first == start) {
    AddPartAfterDash(words);
    return words;
  }
  for (size_t length = std::min(last - first, PlaceWords::MostRuns - words.runCount); length > 0;
       --length) {
    const Token* run = &tokens[last - length];
    if ((whole || length < last - first) && !MayName(run, length)) continue;
    WorkText& text = words.runs[words.runCount++];
    for (size_t i = 0; i < length; ++i) {
      if (i > 0) text.Append(' ');
      text.Append(run[i].text);
    }
  }
  AddPartAfterDash(words);
  return words;
}

}  // namespace norv
