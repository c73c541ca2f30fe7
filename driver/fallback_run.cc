#include "driver/fallback_run.h"

#include <algorithm>
#include <optional>

#include "driver/fallback_filters.h"
#include "driver/kept_places.h"
#include "driver/near_words.h"
#include "driver/nearest_names.h"
#include "driver/other_forms.h"
#include "driver/place_words.h"
#include "driver/plain_query.h"
#include "driver/query.h"
#include "driver/result_lines.h"
#include "driver/spelling_folds.h"
#include "driver/text_forms.h"
#include "placestore/code_text.h"
#include "placestore/name_filter.h"
#include "placestore/place_reader.h"
#include "placestore/state_names.h"

namespace norv {

namespace {

// The passes of the fallback show no progress line: they take a fraction of the search's time,
// and a query that nothing answers leaves the screen exactly as the search left it.
class SilentListener : public BlockListener {
 public:
  void BlockEntered(uint16_t) override {}
};

enum class Reading {
  None,
  NearPostcodes,
  Name,
  Folded,
  Other,
  Postcode,
  Nearest,
  ReceiverName,
  ReceiverCode,
  ShortName
};

// What answers: the reading, the run of the name it read, and whether the places listed are
// those the place words allow or, where the name is found elsewhere only, those elsewhere.
struct Answer {
  Reading reading = Reading::None;
  size_t run = 0;
  bool narrowed = true;
  int distance = 0;
  size_t form = 0;  // of the other forms
};

using HeadingText = BoundedText<2 * MaxTextLength>;
using SpanText = BoundedText<MaxNameLength>;

// The piece of a name that the folded query covers, [begin, end) in the name.
NameSpan FoldedSpan(const FoldedText& name, size_t at, size_t length) {
  return {name.from[at], name.to[at + length - 1]};
}

// The 1-based position of the first occurrence of `key` in the folded name that begins one of
// its words, or 0: a folded form that ran across a blank left out of the name would be a
// chance (CANBEA in AMERICAN BEACH).
size_t FirstAtWordStart(const FoldedText& name, std::string_view key) {
  std::string_view rest = name.view();
  size_t offset = 0;
  for (;;) {
    const size_t at = FirstOccurrence(rest, key);
    if (at == 0) return 0;
    if (name.wordStart[offset + at - 1]) return offset + at;
    offset += at;
    rest.remove_prefix(at);
  }
}

// The matches of one run, in the places the place words allow and anywhere.
struct RunFinds {
  bool exactIn = false, exactAny = false;
  bool foldedIn = false, foldedAny = false;
  // The piece of the names that the folded form covers: the same in every match, or not.
  SpanText spanIn, spanAny;
  bool spanInAgrees = true, spanAnyAgrees = true;
  int nearestIn = 99, nearestAny = 99;
  // Some place of the state and postcode given has the run as its whole name, as written or
  // folded.
  bool namedExactly = false, namedFolded = false;
};

void NoteSpan(SpanText& span, bool& agrees, bool first, std::string_view piece) {
  if (first) {
    span = SpanText(piece);
  } else if (span.view() != piece) {
    agrees = false;
  }
}

bool WordsBeginWithLetters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 || text[i - 1] == ' ';
    if (wordStart && text[i] != ' ' && (text[i] < 'A' || text[i] > 'Z')) return false;
  }
  return true;
}

class Fallback {
 public:
  Fallback(const PlaceData& places, const PlaceData& receivers, std::string_view query)
      : places_(places), receivers_(receivers), query_(query), plain_(PlainQuery(query)) {
    // A number as typed is a postcode search's; one with marks around it is place words.
    codeQuery_ = ChooseSearchMode(query) == SearchMode::CodeSearch && plain_.view() == query;
    if (codeQuery_ || plain_.empty()) return;
    words_ = ReadPlaceWords(plain_.view());
    for (size_t r = 0; r < words_.runCount; ++r) {
      // A run longer than any name is no name, however it is folded.
      if (words_.runs[r].size() > MaxNameLength) {
        folded_[r].overflow = true;
        nearest_[r].emplace(std::string_view());
        continue;
      }
      FoldSpelling(words_.runs[r].view(), folded_[r]);
      // Only words of letters are looked for near names: not a number, nor a word that
      // begins with a mark ("--HELP").
      nearest_[r].emplace(WordsBeginWithLetters(folded_[r].shownView()) ? folded_[r].view()
                                                                        : std::string_view());
    }
    if (words_.runCount > 0) near_.emplace(folded_[0]);
    for (size_t r = 0; r < words_.runCount; ++r)
      if (folded_[r].length > 0) firstChar_[uint8_t(folded_[r].key[0])] = true;
  }

  // The readings in order. The whole name part answers as it is; a shorter run of its last
  // words (an address's) only where it is the whole name of some place in the state and
  // postcode given: elsewhere, or near, it would be a guess upon a guess.
  Answer Decide() {
    if (codeQuery_) {
      const Answer near = DecideNearPostcodes();
      return near.reading != Reading::None ? near : DecideReceivers();
    }
    if (plain_.empty()) return {};
    const bool placeWords = words_.HasPlaceWords();
    // The name as written in the place words' state and postcode answers first of all, and a
    // pass that unpacks only the names that may hold it tells.
    if (placeWords && words_.runCount > 0) {
      ScanNames();
      if (finds_[0].exactIn) return {Reading::Name, 0, true, 0};
    }
    ScanPlaces();
    for (size_t r = 0; r < words_.runCount; ++r) {
      const RunFinds& f = finds_[r];
      if ((placeWords || r > 0) && f.exactIn && (r == 0 || f.namedExactly))
        return {Reading::Name, r, true, 0};
      if (f.foldedIn && (r == 0 || f.namedFolded)) return {Reading::Folded, r, true, 0};
    }
    if (words_.runCount > 0 && placeWords) {
      if (finds_[0].exactAny) return {Reading::Name, 0, false, 0};
      if (finds_[0].foldedAny) return {Reading::Folded, 0, false, 0};
    }
    if (words_.runCount > 0) {
      const Answer other = DecideOtherForms();
      if (other.reading != Reading::None) return other;
    }
    if (words_.runCount == 0 && words_.hasPostcode) {
      if (postcodeIn_) return {Reading::Postcode, 0, true, 0};
      if (postcodeAny_) return {Reading::Postcode, 0, false, 0};
    }
    if (words_.runCount > 0) {
      const RunFinds& f = finds_[0];
      const int most = near_->MostEdits();
      if (f.nearestIn <= most) return {Reading::Nearest, 0, true, f.nearestIn};
      if (placeWords && f.nearestAny <= most) return {Reading::Nearest, 0, false, f.nearestAny};
    }
    const Answer receivers = DecideReceivers();
    if (receivers.reading != Reading::None || words_.runCount == 0) return receivers;
    // The short names of cities come last: they are words of speech, which a name may hold.
    const std::string_view city = CityOfShortName(words_.runs[0].view());
    if (city.empty()) return {};
    forms_.forms[0] = WorkText(city);
    forms_.count = 1;
    return DecideForms(Reading::ShortName);
  }

  // The heading line that says how the query was read.
  HeadingText Heading(const Answer& answer) const {
    HeadingText text;
    switch (answer.reading) {
      case Reading::None:
        break;
      case Reading::Name:
        text.Append(words_.runs[answer.run].view());
        AppendPlace(text, answer.narrowed);
        break;
      case Reading::Folded: {
        const RunFinds& f = finds_[answer.run];
        const bool agrees = answer.narrowed ? f.spanInAgrees : f.spanAnyAgrees;
        text.Append("as ");
        text.Append(agrees ? (answer.narrowed ? f.spanIn.view() : f.spanAny.view())
                           : folded_[answer.run].shownView());
        AppendPlace(text, answer.narrowed);
        break;
      }
      case Reading::Postcode:
        if (answer.narrowed) {
          text.Append("in ");
          AppendPlaceWords(text);
        } else {
          text.Append(CodeText(words_.postcode).view());
          text.Append(", not in ");
          text.Append(StateText(words_.state));
        }
        break;
      case Reading::NearPostcodes:
        text.Append("postcodes one digit from ");
        text.Append(query_);
        break;
      case Reading::Other:
      case Reading::ShortName:
        text.Append("as ");
        text.Append(forms_.forms[answer.form].view());
        AppendPlace(text, answer.narrowed);
        break;
      case Reading::Nearest:
        text.Append("nearest names to ");
        text.Append(words_.runs[answer.run].view());
        AppendPlace(text, answer.narrowed);
        break;
      case Reading::ReceiverName:
      case Reading::ReceiverCode:
        text.Append(ReceiversHeading);
        return text;
    }
    text.Append(':');
    return text;
  }

  // Writes the result lines of `answer`; false when an Esc stopped them.
  bool List(Console& console, Reporter& reporter, const Answer& answer) {
    const bool fromReceivers =
        answer.reading == Reading::ReceiverName || answer.reading == Reading::ReceiverCode;
    auto write = [&](const PlaceRecord& record) {
      size_t p = 0, length = 0;
      if (!Lists(answer, record, p, length)) return true;
      size_t columns;
      if (answer.reading == Reading::Postcode || answer.reading == Reading::ReceiverCode ||
          answer.reading == Reading::NearPostcodes) {
        const CodeTextBuffer code = CodeText(record.postcode);
        columns = WriteCodeResultLine(console, record, code.view(), p,
                                      std::string_view(code.chars + p - 1, length));
      } else {
        columns = WriteNameResultLine(console, record, p,
                                      std::string_view(record.name.chars + p - 1, length));
      }
      return reporter.EndResultLine(columns);
    };
    // The places that the scan kept hold every one that the answer lists, unless there were
    // too many to keep; else, and for the receivers, another pass finds them.
    const bool formPass = answer.reading == Reading::Other || answer.reading == Reading::ShortName;
    const bool nearest = answer.reading == Reading::Nearest;
    const KeptPlaces* kept = nearest                             ? &nearKept_
                             : answer.reading == Reading::Folded ? &foldKept_
                             : fromReceivers || formPass         ? nullptr
                                                                 : &kept_;
    // The nearest names closest first: the corrected words, the names that hold them whole,
    // the rest.
    for (listOrder_ = 0; listOrder_ < (nearest ? 3 : 1); ++listOrder_) {
      if (kept != nullptr && kept->Complete()) {
        PlaceRecord record;
        for (size_t i = 0; i < kept->Size(); ++i) {
          kept->Get(i, record);
          if (!write(record)) return false;
        }
        continue;
      }
      SilentListener silent;
      PlaceCursor cursor(silent, fromReceivers ? receivers_ : places_);
      PlaceRecord place;
      if (!ForEachPlace(cursor, place, write)) return false;
    }
    return true;
  }

 private:
  static std::string_view StateText(uint8_t state) {
    std::string_view name = StateName(state);
    return name[0] == ' ' ? Slice(name, 1) : name;
  }

  // A postcode without a state would read as a year (MALENY in 4552): it says what it is.
  void AppendPlaceWords(HeadingText& text) const {
    if (words_.state == 0) text.Append("postcode ");
    if (words_.state != 0) text.Append(StateText(words_.state));
    if (words_.state != 0 && words_.hasPostcode) text.Append(' ');
    if (words_.hasPostcode) text.Append(CodeText(words_.postcode).view());
  }

  void AppendPlace(HeadingText& text, bool narrowed) const {
    if (!words_.HasPlaceWords()) return;
    text.Append(narrowed ? " in " : ", not in ");
    AppendPlaceWords(text);
  }

  // Whether a word of `name` begins with the first character of a run's folded form, as
  // FoldNameKey reads its words: after a blank or a hyphen, past an apostrophe or a full stop.
  bool BeginsAWord(std::string_view name) const {
    const char *at = name.data(), *const end = at + name.size();
    while (at < end) {
      while (at < end && (*at == '\'' || *at == '.')) ++at;
      if (at < end && firstChar_[uint8_t(*at)]) return true;
      while (at < end && *at != ' ' && *at != '-') ++at;
      ++at;
    }
    return false;
  }

  // The one pass that finds out which reading answers.
  void ScanPlaces() {
    // The names as written are known where ScanNames has read them: their finds and places stay.
    if (!namesScanned_) kept_.Clear();
    foldKept_.Clear();
    nearKept_.Clear();
    // Names that can match none of the ways below are not unpacked: the runs are the last
    // words of one another, so what the shortest needs, all need.
    filters_.emplace(words_, folded_[words_.runCount == 0 ? 0 : words_.runCount - 1],
                     words_.runCount == 0 ? nullptr : &*nearest_[0], places_.fragments);
    PassOver(RequiredLetters(), &Fallback::MayMatchAny, &Fallback::NotePlace);
  }

  // The letters that every name the scan can note holds, for the record masks: what each way
  // of matching needs, in common. A spelling needs the letters of the shortest run's folded
  // form but those that a name's own folds bring in (MOUNT's, PORT's, NORTH's, SOUTH's), a
  // nearest name the first letter of each word.
  uint32_t RequiredLetters() const {
    if (words_.runCount == 0) return 0;
    const size_t last = words_.runCount - 1;
    uint32_t common = LetterBits;
    if (!namesScanned_ && (words_.HasPlaceWords() || last > 0))
      common &= LettersOf(words_.runs[last].view());
    if (!folded_[last].overflow) common &= folded_[last].letters & ~LettersOf("OUNR");
    if (near_->Applies()) {
      uint32_t firsts = 0;
      for (size_t i = 0; i < folded_[0].length; ++i)
        if (i == 0 || folded_[0].wordStart[i]) firsts |= LetterBit(folded_[0].key[i]);
      common &= firsts;
    }
    return common;
  }

  bool MayMatchAny(const uint8_t* packed, size_t size) const {
    return filters_->MayMatch(packed, size);
  }

  bool NotePlace(const PlaceRecord& record) {
    const bool placeWords = words_.HasPlaceWords();
    FoldedText& name = scanned_;
    const std::string_view text = record.name.view();
    const bool admitted = words_.Admits(record.state, record.postcode);
    if (words_.runCount == 0) {
      if (record.postcode == words_.postcode) {
        postcodeAny_ = true;
        postcodeIn_ = postcodeIn_ || admitted;
        kept_.Keep(record);
      }
      return true;
    }
    // The runs are the last words of one another: a name that does not hold the shortest
    // holds none, as written or folded. A folded or near match begins a word of the name
    // with a run's first letter, which the folds keep: a name with no word that begins so is
    // not folded at all.
    const size_t last = words_.runCount - 1;
    const FoldedText& shortest = folded_[last];
    const bool holds = !namesScanned_ && (placeWords || last > 0) &&
                       FirstOccurrence(text, words_.runs[last].view()) > 0;
    const bool begins = BeginsAWord(text);
    if (begins) FoldNameKey(text, name);
    const bool folds =
        begins &&
        (last == 0 || (!shortest.overflow && (shortest.length == 0 ||
                                              FirstOccurrence(name.view(), shortest.view()) > 0)));
    if (!holds && !folds && !(begins && near_->Applies())) return true;
    bool hit = false, foldHit = false;
    for (size_t r = 0; r < words_.runCount; ++r) {
      RunFinds& f = finds_[r];
      if (holds && r > 0 && admitted && text == words_.runs[r].view()) f.namedExactly = true;
      if (holds && (placeWords || r > 0) && FirstOccurrence(text, words_.runs[r].view()) > 0) {
        f.exactAny = true;
        f.exactIn = f.exactIn || admitted;
        hit = true;
      }
      const FoldedText& run = folded_[r];
      if (folds && run.length >= 3 && !run.overflow &&
          (name.letters & run.letters) == run.letters) {
        const size_t at = FirstAtWordStart(name, run.view());
        if (r > 0 && admitted && name.view() == run.view()) f.namedFolded = true;
        if (at > 0) {
          FoldName(text, name);  // with the origins, for the piece that the match covers
          const NameSpan span = FoldedSpan(name, at - 1, run.length);
          const std::string_view piece = Slice(text, span.begin, span.end - span.begin);
          if (admitted) {
            NoteSpan(f.spanIn, f.spanInAgrees, !f.foldedIn, piece);
            f.foldedIn = true;
          }
          NoteSpan(f.spanAny, f.spanAnyAgrees, !f.foldedAny, piece);
          f.foldedAny = true;
          foldHit = true;
        }
      }
      // Only the whole name part is looked for near names, word by word, in every name that
      // may be near once its blanks are left out.
      if (r == 0 && begins && near_->Applies() && nearest_[0]->MayBeNearLetters(name.letters) &&
          nearest_[0]->Distance(name.view()) <= nearest_[0]->MostEdits()) {
        const int distance = near_->Of(name).distance;
        if (admitted) f.nearestIn = std::min(f.nearestIn, distance);
        f.nearestAny = std::min(f.nearestAny, distance);
        if (distance <= near_->MostEdits()) nearKept_.Keep(record);
      }
    }
    if (hit) kept_.Keep(record);
    if (foldHit) foldKept_.Keep(record);
    return true;
  }

  // The pass for the name as written only: the names that cannot hold the shortest run (which
  // every longer run holds) are not even unpacked.
  void ScanNames() {
    kept_.Clear();
    namesScanned_ = true;
    PassOverNamesHolding(words_.runs[words_.runCount - 1].view(), &Fallback::NoteName);
  }

  bool NoteName(const PlaceRecord& record) {
    const std::string_view text = record.name.view();
    const bool admitted = words_.Admits(record.state, record.postcode);
    bool hit = false;
    // As in ScanPlaces: a name that does not hold the shortest run holds none.
    if (FirstOccurrence(text, words_.runs[words_.runCount - 1].view()) == 0) return true;
    for (size_t r = 0; r < words_.runCount; ++r) {
      RunFinds& f = finds_[r];
      if (r > 0 && admitted && text == words_.runs[r].view()) f.namedExactly = true;
      if (FirstOccurrence(text, words_.runs[r].view()) > 0) {
        f.exactAny = true;
        f.exactIn = f.exactIn || admitted;
        hit = true;
      }
    }
    if (hit) kept_.Keep(record);
    return true;
  }

  // A pass over the names that may hold `text`.
  void PassOverNamesHolding(std::string_view text, bool (Fallback::*visit)(const PlaceRecord&)) {
    textFilter_.emplace(text, places_.fragments);
    PassOver(LettersOf(text), &Fallback::MayHoldText, visit);
  }

  bool MayHoldText(const uint8_t* packed, size_t size) const {
    return textFilter_->MayHold(packed, size);
  }

  // A pass over the records whose names hold `letters` (the record masks tell) and that
  // `mayMatch` lets through, as the name search reads the list; one for every pass of the
  // readings, so that the program holds the pass once.
  void PassOver(uint32_t letters, bool (Fallback::*mayMatch)(const uint8_t*, size_t) const,
                bool (Fallback::*visit)(const PlaceRecord&)) {
    SilentListener silent;
    PlaceCursor cursor(silent, places_);
    PlaceRecord place;
    ForEachNameCandidate(
        cursor, place, letters,
        [&](uint16_t, const uint8_t* packed, size_t size) {
          return (this->*mayMatch)(packed, size);
        },
        [&](const PlaceRecord& record) { return (this->*visit)(record); });
  }

  // A number of five digits is a postcode with a digit too many: the postcodes that leave one
  // of its digits out, where places have them.
  Answer DecideNearPostcodes() {
    if (query_.size() != 5) return {};
    for (size_t skip = 0; skip < 5; ++skip) {
      uint16_t code = 0;
      for (size_t i = 0; i < 5; ++i) {
        if (query_[i] < '0' || query_[i] > '9') return {};
        if (i != skip) code = uint16_t(code * 10 + (query_[i] - '0'));
      }
      nearCodes_[skip] = code;
    }
    kept_.Clear();
    PassOver(0, &Fallback::MayBeAnyPlace, &Fallback::NoteNearPostcode);
    return kept_.Size() > 0 ? Answer{Reading::NearPostcodes} : Answer{};
  }

  bool IsNearPostcode(uint16_t postcode) const {
    return std::find(nearCodes_, nearCodes_ + 5, postcode) != nearCodes_ + 5;
  }
  bool MayBeAnyPlace(const uint8_t*, size_t) const { return true; }
  bool NoteNearPostcode(const PlaceRecord& record) {
    if (IsNearPostcode(record.postcode)) kept_.Keep(record);
    return true;
  }

  // The other forms of the name part, each a place's whole name or nothing, in the places the
  // place words allow and then anywhere.
  Answer DecideOtherForms() {
    forms_ = OtherFormsOf(words_.runs[0].view());
    return DecideForms(Reading::Other);
  }

  Answer DecideForms(Reading reading) {
    size_t elsewhere = forms_.count;
    for (size_t k = 0; k < forms_.count; ++k) {
      formIn_ = formAny_ = false;
      form_ = forms_.forms[k].view();
      PassOverNamesHolding(form_, &Fallback::NoteForm);
      if (formIn_) return {reading, 0, true, 0, k};
      if (formAny_ && elsewhere == forms_.count) elsewhere = k;
    }
    if (elsewhere < forms_.count && words_.HasPlaceWords())
      return {reading, 0, false, 0, elsewhere};
    return {};
  }

  bool NoteForm(const PlaceRecord& record) {
    if (record.name.view() == form_) {
      formAny_ = true;
      formIn_ = formIn_ || words_.Admits(record.state, record.postcode);
    }
    return true;
  }

  // The receivers by postcode (for a postcode query, or one of place words only), else by
  // the whole name part.
  Answer DecideReceivers() {
    if (codeQuery_ || words_.runCount == 0)
      return AnyReceiver({Reading::ReceiverCode, 0, true, 0}) ? Answer{Reading::ReceiverCode}
                                                              : Answer{};
    // A name of one or two letters would be a piece of too many.
    const Answer answer{Reading::ReceiverName, 0, true, 0};
    return words_.runs[0].size() >= 3 && AnyReceiver(answer) ? answer : Answer{};
  }

  bool AnyReceiver(const Answer& answer) {
    SilentListener silent;
    PlaceCursor cursor(silent, receivers_);
    PlaceRecord place;
    size_t p, length;
    return !ForEachPlace(cursor, place, [&](const PlaceRecord& record) {
      return !Lists(answer, record, p, length);
    });
  }

  // Whether `record` is listed in `answer`, and if so the 1-based position `p` and the
  // `length` of the piece to show in bold: inside the name, or inside the code text for the
  // readings that list by postcode.
  bool Lists(const Answer& answer, const PlaceRecord& record, size_t& p, size_t& length) {
    const std::string_view text = record.name.view();
    const bool admitted = words_.Admits(record.state, record.postcode);
    if (answer.narrowed && !admitted) return false;
    switch (answer.reading) {
      case Reading::None:
        return false;
      case Reading::ReceiverName:
        if (codeQuery_ || words_.runCount == 0) return false;
        [[fallthrough]];
      case Reading::Name:
        length = words_.runs[answer.run].size();
        p = FirstOccurrence(text, words_.runs[answer.run].view());
        return p > 0;
      case Reading::Folded: {
        FoldName(text, listed_);
        const FoldedText& run = folded_[answer.run];
        const size_t at = FirstAtWordStart(listed_, run.view());
        if (at == 0) return false;
        const NameSpan span = FoldedSpan(listed_, at - 1, run.length);
        p = span.begin + 1;
        length = span.end - span.begin;
        return true;
      }
      case Reading::NearPostcodes:
        p = 1;
        length = CodeWidth;
        return IsNearPostcode(record.postcode);
      case Reading::Other:
      case Reading::ShortName:
        p = 1;
        length = record.name.length;
        return text == forms_.forms[answer.form].view();
      case Reading::Postcode:
        p = 1;
        length = CodeWidth;
        return record.postcode == words_.postcode;
      case Reading::Nearest: {
        FoldName(text, listed_);
        const NearWords::Near near = near_->Of(listed_);
        if (near.distance != answer.distance || near.order != listOrder_) return false;
        p = listed_.from[near.span.begin] + 1;
        length = listed_.to[near.span.end - 1] - listed_.from[near.span.begin];
        return true;
      }
      case Reading::ReceiverCode: {
        if (codeQuery_) {
          const CodeTextBuffer code = CodeText(record.postcode);
          p = FirstOccurrence(code.view(), query_);
          length = query_.size();
          return p > 0;
        }
        p = 1;
        length = CodeWidth;
        return words_.runCount == 0 && words_.hasPostcode && record.postcode == words_.postcode;
      }
    }
    return false;
  }

  const PlaceData& places_;
  const PlaceData& receivers_;
  std::string_view query_;
  const WorkText plain_;
  bool codeQuery_ = false;
  PlaceWords words_;
  FoldedText folded_[PlaceWords::MostRuns];
  std::optional<NearestSearch> nearest_[PlaceWords::MostRuns];
  std::optional<NearWords> near_;
  bool firstChar_[256] = {};  // the first characters of the runs' folded forms
  int listOrder_ = 0;         // of the nearest names being listed
  RunFinds finds_[PlaceWords::MostRuns];
  bool postcodeIn_ = false, postcodeAny_ = false;
  FoldedText listed_;
  OtherForms forms_;
  std::string_view form_;  // the form that a pass looks for, and where it found it
  bool formIn_ = false, formAny_ = false;
  // The places found, by the way they were found: each answer lists one kind, in stored order.
  KeptPlaces kept_;      // the name as written, or the postcode
  KeptPlaces foldKept_;  // the spellings
  KeptPlaces nearKept_;  // the nearest names
  bool namesScanned_ = false;
  uint16_t nearCodes_[5] = {};  // the postcodes one digit from a number of five
  std::optional<NameFilter> textFilter_;
  std::optional<FallbackFilters> filters_;
  FoldedText scanned_;  // the name that the scan looks at
};

}  // namespace

void AnswerNotFound(Console& console, Reporter& reporter, const PlaceData& places,
                    const PlaceData& receivers, std::string_view query) {
  Fallback fallback(places, receivers, query);
  const Answer answer = fallback.Decide();
  console.WriteText(query);
  console.WriteText(" not found");
  if (answer.reading == Reading::None) {
    console.NewLine();
    return;
  }
  if (!reporter.EndResultLine(query.size() + 10)) return;
  const HeadingText heading = fallback.Heading(answer);
  console.WriteText(heading.view());
  if (!reporter.EndResultLine(heading.size())) return;
  fallback.List(console, reporter, answer);
}

}  // namespace norv
