#include "driver/fallback_run.h"

#include <algorithm>
#include <optional>

#include "driver/fallback_filters.h"
#include "driver/kept_places.h"
#include "driver/nearest_names.h"
#include "driver/place_words.h"
#include "driver/query.h"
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

enum class Reading { None, Name, Folded, Postcode, Nearest, ReceiverName, ReceiverCode };

// What answers: the reading, the run of the name it read, and whether the places listed are
// those the place words allow or, where the name is found elsewhere only, those elsewhere.
struct Answer {
  Reading reading = Reading::None;
  size_t run = 0;
  bool narrowed = true;
  int distance = 0;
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
  // Some place's whole name is the run, as written or folded.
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
      : places_(places), receivers_(receivers), query_(query) {
    codeQuery_ = ChooseSearchMode(query) == SearchMode::CodeSearch;
    if (codeQuery_) return;
    words_ = ReadPlaceWords(query);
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
  }

  // The readings in order. The whole name part answers as it is; a shorter run of its last
  // words (an address's) only where it is the whole name of some place, and only in the state
  // and postcode given: elsewhere, or near, it would be a guess upon a guess.
  Answer Decide() {
    if (codeQuery_) return DecideReceivers();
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
      if (placeWords && f.exactIn && (r == 0 || f.namedExactly)) return {Reading::Name, r, true, 0};
      if (f.foldedIn && (r == 0 || f.namedFolded)) return {Reading::Folded, r, true, 0};
    }
    if (words_.runCount > 0 && placeWords) {
      if (finds_[0].exactAny) return {Reading::Name, 0, false, 0};
      if (finds_[0].foldedAny) return {Reading::Folded, 0, false, 0};
    }
    if (words_.runCount == 0 && words_.hasPostcode) {
      if (postcodeIn_) return {Reading::Postcode, 0, true, 0};
      if (postcodeAny_) return {Reading::Postcode, 0, false, 0};
    }
    if (words_.runCount > 0) {
      const RunFinds& f = finds_[0];
      const int most = nearest_[0]->MostEdits();
      if (f.nearestIn <= most) return {Reading::Nearest, 0, true, f.nearestIn};
      if (placeWords && f.nearestAny <= most) return {Reading::Nearest, 0, false, f.nearestAny};
    }
    return DecideReceivers();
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

  // The reading's name in a table.
  static std::string_view ReadingWord(const Answer& answer) {
    switch (answer.reading) {
      case Reading::None:
        break;
      case Reading::Name:
        return "place";
      case Reading::Folded:
        return "spelling";
      case Reading::Postcode:
        return "area";
      case Reading::Nearest:
        return "nearest";
      case Reading::ReceiverName:
      case Reading::ReceiverCode:
        return "receiver";
    }
    return {};
  }

  // Lists the places of `answer`; false when an Esc stopped them.
  bool List(Listing& listing, const Answer& answer) {
    const bool fromReceivers =
        answer.reading == Reading::ReceiverName || answer.reading == Reading::ReceiverCode;
    auto write = [&](const PlaceRecord& record) {
      size_t p = 0, length = 0;
      if (!Lists(answer, record, p, length)) return true;
      if (answer.reading == Reading::Postcode || answer.reading == Reading::ReceiverCode) {
        const CodeTextBuffer code = CodeText(record.postcode);
        return listing.CodeMatch(record, code.view(), p, length);
      }
      return listing.NameMatch(record, p, length);
    };
    // The places that the scan kept hold every one that the answer lists, unless there were
    // too many to keep; else, and for the receivers, another pass finds them.
    if (!fromReceivers && kept_.Complete()) {
      PlaceRecord record;
      for (size_t i = 0; i < kept_.Size(); ++i) {
        kept_.Get(i, record);
        if (!write(record)) return false;
      }
      return true;
    }
    SilentListener silent;
    PlaceCursor cursor(silent, fromReceivers ? receivers_ : places_);
    PlaceRecord place;
    return ForEachPlace(cursor, place, write);
  }

 private:
  static std::string_view StateText(uint8_t state) {
    std::string_view name = StateName(state);
    return name[0] == ' ' ? Slice(name, 1) : name;
  }

  void AppendPlaceWords(HeadingText& text) const {
    if (words_.state != 0) text.Append(StateText(words_.state));
    if (words_.state != 0 && words_.hasPostcode) text.Append(' ');
    if (words_.hasPostcode) text.Append(CodeText(words_.postcode).view());
  }

  void AppendPlace(HeadingText& text, bool narrowed) const {
    if (!words_.HasPlaceWords()) return;
    text.Append(narrowed ? " in " : ", not in ");
    AppendPlaceWords(text);
  }

  // The one pass that finds out which reading answers.
  void ScanPlaces() {
    SilentListener silent;
    PlaceCursor cursor(silent, places_);
    PlaceRecord place;
    const bool placeWords = words_.HasPlaceWords();
    bool exactOrFolded = false;
    FoldedText name;
    for (RunFinds& f : finds_) f = RunFinds();
    kept_.Clear();
    // Names that can match none of the ways below are not unpacked: the runs are the last
    // words of one another, so what the shortest needs, all need.
    const FallbackFilters filters(words_, folded_[words_.runCount == 0 ? 0 : words_.runCount - 1],
                                  words_.runCount == 0 ? nullptr : &*nearest_[0],
                                  places_.fragments);
    auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
      return filters.MayMatch(packed, size);
    };
    ForEachCandidate(cursor, place, mayMatch, [&](const PlaceRecord& record) {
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
      FoldNameKey(text, name);
      bool hit = false;
      for (size_t r = 0; r < words_.runCount; ++r) {
        RunFinds& f = finds_[r];
        if (r > 0 && text == words_.runs[r].view()) f.namedExactly = true;
        if (placeWords && FirstOccurrence(text, words_.runs[r].view()) > 0) {
          f.exactAny = true;
          f.exactIn = f.exactIn || admitted;
          exactOrFolded = true;
          hit = true;
        }
        const FoldedText& run = folded_[r];
        if (run.length >= 3 && !run.overflow && (name.letters & run.letters) == run.letters) {
          const size_t at = FirstAtWordStart(name, run.view());
          if (r > 0 && name.view() == run.view()) f.namedFolded = true;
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
            exactOrFolded = true;
            hit = true;
          }
        }
        // Any exact or folded match answers before a nearest name can, and only the whole name
        // part is looked for near names.
        if (r == 0 && !exactOrFolded && nearest_[r]->Applies() && !run.overflow &&
            nearest_[r]->MayBeNearLetters(name.letters)) {
          const int distance = nearest_[r]->Distance(name.view(), name.wordStart);
          if (admitted) f.nearestIn = std::min(f.nearestIn, distance);
          f.nearestAny = std::min(f.nearestAny, distance);
          hit = hit || distance <= nearest_[r]->MostEdits();
        }
      }
      if (hit) kept_.Keep(record);
      return true;
    });
  }

  // The pass for the name as written only: the names that cannot hold the shortest run (which
  // every longer run holds) are not even unpacked.
  void ScanNames() {
    SilentListener silent;
    PlaceCursor cursor(silent, places_);
    PlaceRecord place;
    const std::string_view shortest = words_.runs[words_.runCount - 1].view();
    const NameFilter filter(shortest, places_.fragments);
    auto mayMatch = [&](uint16_t, const uint8_t* packed, size_t size) {
      return filter.MayHold(packed, size);
    };
    kept_.Clear();
    // As the name search reads the list: the record masks first, then the filter.
    ForEachNameCandidate(cursor, place, LettersOf(shortest), mayMatch,
                         [&](const PlaceRecord& record) {
                           const std::string_view text = record.name.view();
                           const bool admitted = words_.Admits(record.state, record.postcode);
                           bool hit = false;
                           for (size_t r = 0; r < words_.runCount; ++r) {
                             RunFinds& f = finds_[r];
                             if (r > 0 && text == words_.runs[r].view()) f.namedExactly = true;
                             if (FirstOccurrence(text, words_.runs[r].view()) > 0) {
                               f.exactAny = true;
                               f.exactIn = f.exactIn || admitted;
                               hit = true;
                             }
                           }
                           if (hit) kept_.Keep(record);
                           return true;
                         });
  }

  // The receivers by postcode (for a postcode query, or one of place words only), else by
  // the whole name part.
  Answer DecideReceivers() {
    if (codeQuery_ || words_.runCount == 0)
      return AnyReceiver({Reading::ReceiverCode, 0, true, 0}) ? Answer{Reading::ReceiverCode}
                                                              : Answer{};
    const Answer answer{Reading::ReceiverName, 0, true, 0};
    return AnyReceiver(answer) ? answer : Answer{};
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
      case Reading::Postcode:
        p = 1;
        length = CodeWidth;
        return record.postcode == words_.postcode;
      case Reading::Nearest: {
        FoldName(text, listed_);
        const NearestSearch& search = *nearest_[answer.run];
        if (search.Distance(listed_.view(), listed_.wordStart) != answer.distance) return false;
        const NameSpan inKey = search.Span(listed_.view(), answer.distance, listed_.wordStart);
        if (inKey.end <= inKey.begin) return false;
        p = listed_.from[inKey.begin] + 1;
        length = listed_.to[inKey.end - 1] - listed_.from[inKey.begin];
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
  bool codeQuery_ = false;
  PlaceWords words_;
  FoldedText folded_[PlaceWords::MostRuns];
  std::optional<NearestSearch> nearest_[PlaceWords::MostRuns];
  RunFinds finds_[PlaceWords::MostRuns];
  bool postcodeIn_ = false, postcodeAny_ = false;
  FoldedText listed_;
  KeptPlaces kept_;
};

}  // namespace

void AnswerNotFound(Listing& listing, const PlaceData& places, const PlaceData& receivers,
                    std::string_view query) {
  Fallback fallback(places, receivers, query);
  const Answer answer = fallback.Decide();
  const bool answered = answer.reading != Reading::None;
  if (!listing.NotFound(query, answered) || !answered) return;
  if (!listing.Heading(fallback.Heading(answer).view(), Fallback::ReadingWord(answer))) return;
  fallback.List(listing, answer);
}

}  // namespace norv
