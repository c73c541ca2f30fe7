/*
 * Finds the places whose names lie closest to the query's first run, by a distance counted in
 * edits. The first call of Answers makes the one pass: FindNear hands the names that get through
 * its filters to NoticeNear, which records the least distances and keeps the candidates. Lists
 * then measures a record again and takes it only at the least distance for `where`.
 */
#include "answers/nearest_reading.h"

#include <algorithm>

#include "answers/fallback_filters.h"
#include "answers/name_pass.h"
#include "answers/near_word_index.h"

namespace norv {

void NearestReading::NoticeNear(SeenPlace& place) {
  const NearestSearch& search = *query_.nearest[0];
  const NearWords& near = *query_.near;
  const FoldedText& name = place.Key();
  // The quick tests with the blanks left out, which any name near word by word passes.
  if (!search.MayBeNearLetters(name.letters) || !search.MayBeNear(name.view())) return;
  const int distance = near.Of(name).distance;
  if (place.admitted) nearestIn_ = std::min(nearestIn_, distance);
  nearestAny_ = std::min(nearestAny_, distance);
  // Kept whether or not the place words admit it, since the same records serve both the places
  // given and elsewhere.
  if (distance <= near.MostEdits()) kept_.Keep(place.record);
}

void NearestReading::FindNear() {
  nearestIn_ = nearestAny_ = Far;
  kept_.Clear();
  const NearestSearch& search = *query_.nearest[0];
  // Leaving here keeps both distances at Far, so Answers finds nothing near.
  if (!query_.near->Applies() || !search.Applies() || query_.folded[0].overflow) return;
  FallbackFilters filters = FallbackFilters::NearOnly(search, places_.fragments);
  filters.WantWordsBeginningWith(query_.FirstLetters());
  const NearWords& near = *query_.near;
  if (NearWordIndex* index = NearWordIndex::For(places_)) {
    auto firstWord = [&](std::string_view word, uint32_t restLetters) {
      return near.MayBeFirstWord(word, restLetters);
    };
    filters.WantOnlyRecords(index->RecordsWithWord(near.First(), near.FirstRestLetters(),
                                                   near.FirstWordEdits(), firstWord));
  }
  // A near name keeps the first letter of each of the query's words.
  uint32_t firsts = 0;
  const FoldedText& whole = query_.folded[0];
  for (size_t i = 0; i < whole.length; ++i)
    if (i == 0 || whole.wordStart[i]) firsts |= LetterBit(whole.key[i]);
  FoldedText folded;
  auto visit = [&](const PlaceRecord& record) {
    if (!query_.BeginsAWord(record.name)) return true;
    SeenPlace seen(record, query_.words.Admits(record.state, record.postcode), folded);
    NoticeNear(seen);
    return true;
  };
  PassOverNames(places_, firsts, filters, visit);
}

bool NearestReading::Answers(size_t run, Where where) {
  if (run != 0 || query_.words.runCount == 0) return false;
  if (!looked_) FindNear();
  looked_ = true;
  const int most = query_.near->MostEdits();
  if (where == Where::Given) return nearestIn_ <= most;
  // Without place words Admits lets every place in, so elsewhere would only repeat the places
  // given.
  return query_.words.HasPlaceWords() && nearestAny_ <= most;
}

void NearestReading::Head(HeadingText& text, size_t run, Where where) const {
  text.Append("nearest names to ");
  text.Append(query_.words.runs[run].view());
  AppendWhere(text, where);
  text.Append(':');
}

bool NearestReading::Lists(const PlaceRecord& record, size_t, Where where, Bold& bold) {
  const int distance = where == Where::Given ? nearestIn_ : nearestAny_;
  FoldName(record.name.view(), listed_);
  const NearWords::Near near = query_.near->Of(listed_);
  // A name's order must equal the round, which puts it in one round only. An empty span is refused
  // because span.end - 1 below needs at least one letter.
  if (near.distance != distance || near.order != round || near.span.end <= near.span.begin)
    return false;
  // Positions count from 1: a span over the whole of RICHMOND, 0 to 8, gives p 1 and length 8.
  bold.p = listed_.from[near.span.begin] + 1;
  bold.length = listed_.to[near.span.end - 1] - listed_.from[near.span.begin];
  return true;
}

}  // namespace norv
