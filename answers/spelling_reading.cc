#include "answers/spelling_reading.h"

#include "text/buffer_search.h"

namespace norv {

namespace {

// The piece of a name that the folded query covers, [begin, end) in the name.
NameSpan FoldedSpan(const FoldedText& name, size_t at, size_t length) {
  return {name.from[at], name.to[at + length - 1]};
}

// The 1-based position of the first occurrence of the folded `query` in the folded name that
// begins one of its words, or 0: a folded form that ran across a blank left out of the name
// would be a chance (CANBEA in AMERICAN BEACH). So would one that ends on the first letter of
// a word of the name where the query begins no word: TOOWOOMBAS is no TOOWOOMBA SOUTH.
size_t FirstAtWordStart(const FoldedText& name, const FoldedText& query) {
  const std::string_view key = query.view();
  std::string_view rest = name.view();
  size_t offset = 0;
  for (;;) {
    const size_t at = FirstOccurrence(rest, key);
    if (at == 0) return 0;
    const size_t last = offset + at - 1 + key.size() - 1;
    const bool endsOnAWordsFirstLetter =
        key.size() > 1 && name.wordStart[last] && !query.wordStart[key.size() - 1];
    if (name.wordStart[offset + at - 1] && !endsOnAWordsFirstLetter) return offset + at;
    offset += at;
    rest.remove_prefix(at);
  }
}

}  // namespace

void SpellingReading::Finds::Note(std::string_view piece) {
  if (!found) {
    span = SpanText(piece);
  } else if (span.view() != piece) {
    spanAgrees = false;
  }
  found = true;
}

void SpellingReading::Reset() {
  for (RunFinds& f : finds_) f = RunFinds();
  kept_.Clear();
}

bool SpellingReading::Notice(SeenPlace& place) {
  // A place that the place words do not allow answers only for the whole name part, elsewhere.
  const size_t runs = place.admitted ? query_.words.runCount : 1;
  if (!place.begins || query_.words.runCount == 0) return false;
  // The runs are the last words of one another: a name whose folded form does not hold the
  // shortest's holds none.
  const FoldedText& shortest = query_.folded[runs - 1];
  if (runs > 1 &&
      (shortest.overflow ||
       (shortest.length > 0 && FirstOccurrence(place.Key().view(), shortest.view()) == 0)))
    return false;
  bool matched = false;
  for (size_t r = 0; r < runs; ++r) {
    const FoldedText& folded = query_.folded[r];
    if (folded.length < LeastFoldedLength || folded.overflow) continue;
    const FoldedText& name = place.Key();
    if ((name.letters & folded.letters) != folded.letters) continue;
    const size_t at = FirstAtWordStart(name, folded);
    RunFinds& f = finds_[r];
    if (r > 0 && place.admitted && name.view() == folded.view()) f.named = true;
    if (at == 0) continue;
    const NameSpan span = FoldedSpan(place.WithOrigins(), at - 1, folded.length);
    const std::string_view piece =
        Slice(place.record.name.view(), span.begin, span.end - span.begin);
    if (place.admitted) f.in.Note(piece);
    f.any.Note(piece);
    matched = true;
  }
  if (matched) kept_.Keep(place.record);
  return false;
}

bool SpellingReading::Answers(size_t run, Where where) {
  if (run >= query_.words.runCount) return false;
  const RunFinds& f = finds_[run];
  if (where == Where::Given) return f.in.found && (run == 0 || f.named);
  return run == 0 && query_.words.HasPlaceWords() && f.any.found;
}

void SpellingReading::Head(HeadingText& text, size_t run, Where where) const {
  const Finds& f = where == Where::Given ? finds_[run].in : finds_[run].any;
  text.Append("as ");
  text.Append(f.spanAgrees ? f.span.view() : query_.folded[run].shownView());
  AppendWhere(text, where);
  text.Append(':');
}

bool SpellingReading::Lists(const PlaceRecord& record, size_t run, Where, Bold& bold) {
  FoldName(record.name.view(), listed_);
  const FoldedText& folded = query_.folded[run];
  const size_t at = FirstAtWordStart(listed_, folded);
  if (at == 0) return false;
  const NameSpan span = FoldedSpan(listed_, at - 1, folded.length);
  bold.p = span.begin + 1;
  bold.length = span.end - span.begin;
  return true;
}

}  // namespace norv
