#include "tools/packer/fragment_chooser.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

namespace norv::packer {
namespace {

// More candidates than this barely change the result and cost time in every build.
constexpr size_t MaxCandidates = 3000;
// The greedy fill goes this far past the table's size before the weakest are taken out again:
// a fragment that looked good early is often made redundant by longer ones chosen later.
constexpr int GreedyTableSize = 2 * FragmentCount;
// Refining stops after this many swaps, or when this many of the best candidates in a row
// bring no swap that saves a byte.
constexpr int MaxSwaps = 200;
constexpr int TriesPerSwap = 4;

struct Occurrence {
  uint8_t at;      // where in the name the candidate starts
  uint8_t length;  // its length
  uint32_t candidate;
};

class Chooser {
 public:
  explicit Chooser(const std::vector<std::string_view>& names) : names_(names) {
    FindCandidates();
    IndexOccurrences();
    cost_.resize(names_.size());
    for (size_t n = 0; n < names_.size(); ++n) cost_[n] = int(names_[n].size());
  }

  FragmentList Choose() {
    FillGreedily(GreedyTableSize);
    TakeOutWeakest(FragmentCount);
    Refine();
    std::vector<std::string_view> chosen;
    for (uint32_t c = 0; c < candidates_.size(); ++c)
      if (inTable_[c]) chosen.push_back(candidates_[c]);
    std::sort(chosen.begin(), chosen.end());
    FragmentList table;
    for (size_t i = 0; i < chosen.size(); ++i) table[i] = std::string(chosen[i]);
    return table;
  }

 private:
  static constexpr uint32_t None = UINT32_MAX;
  using Entry = std::pair<int64_t, uint32_t>;  // a gain or loss, and the candidate

  void FindCandidates() {
    std::unordered_map<std::string_view, uint32_t> counts;
    for (std::string_view name : names_)
      for (size_t at = 0; at + 2 <= name.size(); ++at)
        for (size_t length = 2; length <= MaxFragmentLength && at + length <= name.size(); ++length)
          ++counts[name.substr(at, length)];
    // Scored by the bytes they would save alone, which is also a first bound on their gain.
    std::vector<Entry> scored;
    std::vector<std::string_view> texts;
    for (const auto& [text, count] : counts) {
      if (count < 2) continue;
      scored.emplace_back(int64_t(count) * int64_t(text.size() - 1), uint32_t(texts.size()));
      texts.push_back(text);
    }
    // Highest score first; equal scores in text order, so the result never depends on the
    // hash map's order.
    std::sort(scored.begin(), scored.end(), [&](const Entry& a, const Entry& b) {
      return a.first != b.first ? a.first > b.first : texts[a.second] < texts[b.second];
    });
    if (scored.size() > MaxCandidates) scored.resize(MaxCandidates);
    for (const auto& [score, text] : scored) {
      candidateIds_.emplace(texts[text], uint32_t(candidates_.size()));
      candidates_.push_back(texts[text]);
      bound_.push_back(score);
    }
    inTable_.assign(candidates_.size(), false);
  }

  // Every candidate occurrence in every name, grouped by name, latest start first (the order
  // in which Cost's parse from the end of the name wants them).
  void IndexOccurrences() {
    namesOf_.resize(candidates_.size());
    firstOccurrence_.push_back(0);
    for (uint32_t n = 0; n < names_.size(); ++n) {
      std::string_view name = names_[n];
      for (size_t at = name.size(); at-- > 0;)
        for (size_t length = 2; length <= MaxFragmentLength && at + length <= name.size();
             ++length) {
          auto found = candidateIds_.find(name.substr(at, length));
          if (found == candidateIds_.end()) continue;
          uint32_t c = found->second;
          occurrences_.push_back({uint8_t(at), uint8_t(length), c});
          if (namesOf_[c].empty() || namesOf_[c].back() != n) namesOf_[c].push_back(n);
        }
      firstOccurrence_.push_back(uint32_t(occurrences_.size()));
    }
  }

  // The fewest bytes that pack name n with the table, plus `with` and less `without`: the
  // optimal parse, from the end of the name to its start.
  int Cost(uint32_t n, uint32_t with, uint32_t without) const {
    size_t length = names_[n].size();
    std::array<uint8_t, MaxNameLength + 1> fewest;
    fewest[length] = 0;
    const Occurrence* o = occurrences_.data() + firstOccurrence_[n];
    const Occurrence* end = occurrences_.data() + firstOccurrence_[n + 1];
    for (size_t at = length; at-- > 0;) {
      uint8_t best = uint8_t(fewest[at + 1] + 1);
      for (; o != end && o->at == at; ++o) {
        bool usable = o->candidate == with || (inTable_[o->candidate] && o->candidate != without);
        if (usable && fewest[at + o->length] + 1 < best) best = uint8_t(fewest[at + o->length] + 1);
      }
      fewest[at] = best;
    }
    return fewest[0];
  }

  // Bytes saved by adding candidate c to the table.
  int64_t Gain(uint32_t c) const {
    int64_t gain = 0;
    for (uint32_t n : namesOf_[c]) gain += cost_[n] - Cost(n, c, None);
    return gain;
  }

  // Bytes lost by taking fragment f out of the table.
  int64_t Loss(uint32_t f) const {
    int64_t loss = 0;
    for (uint32_t n : namesOf_[f]) loss += Cost(n, None, f) - cost_[n];
    return loss;
  }

  void Add(uint32_t c) {
    inTable_[c] = true;
    ++tableSize_;
    for (uint32_t n : namesOf_[c]) cost_[n] = Cost(n, None, None);
  }

  void Remove(uint32_t f) {
    inTable_[f] = false;
    --tableSize_;
    for (uint32_t n : namesOf_[f]) cost_[n] = Cost(n, None, None);
  }

  // The candidate outside the table (and outside `passed`) that saves most, with its gain; None
  // when none saves anything. Lazy: a candidate's last measured gain bounds what it can save
  // now (or nearly: a gain can grow when a fragment leaves the table, which makes the choice
  // at worst slightly less than the best), so only the candidate on top is measured again.
  Entry BestCandidate(const std::vector<uint32_t>& passed) {
    auto lower = [](const Entry& a, const Entry& b) {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    };
    std::priority_queue<Entry, std::vector<Entry>, decltype(lower)> queue(lower);
    for (uint32_t c = 0; c < candidates_.size(); ++c)
      if (!inTable_[c] && bound_[c] > 0 &&
          std::find(passed.begin(), passed.end(), c) == passed.end())
        queue.emplace(bound_[c], c);
    while (!queue.empty()) {
      uint32_t c = queue.top().second;
      queue.pop();
      int64_t gain = Gain(c);
      bound_[c] = gain;
      if (gain <= 0) continue;
      if (queue.empty() || gain >= queue.top().first) return {gain, c};
      queue.emplace(gain, c);
    }
    return {0, None};
  }

  void FillGreedily(int size) {
    while (tableSize_ < size) {
      uint32_t c = BestCandidate({}).second;
      if (c == None) return;
      Add(c);
    }
  }

  // Takes out, one at a time, the fragment whose loss is least until `size` remain. A loss
  // only grows as the table shrinks (or nearly so), so its last measured value bounds it from
  // below and only the fragment on top is measured again.
  void TakeOutWeakest(int size) {
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (uint32_t f = 0; f < candidates_.size(); ++f)
      if (inTable_[f]) queue.emplace(Loss(f), f);
    while (tableSize_ > size) {
      uint32_t f = queue.top().second;
      queue.pop();
      int64_t loss = Loss(f);
      if (queue.empty() || loss <= queue.top().first) {
        Remove(f);
        bound_[f] = loss;  // what it would save if it came back
      } else {
        queue.emplace(loss, f);
      }
    }
  }

  // Swaps: add the best candidate, then take out the fragment that now costs least to lose,
  // when that costs less than the candidate saves. Measuring the loss with the candidate in
  // the table finds the fragments that the candidate makes redundant.
  void Refine() {
    for (int swaps = 0; swaps < MaxSwaps && tableSize_ == FragmentCount; ++swaps) {
      std::vector<uint32_t> passed;
      bool swapped = false;
      while (!swapped && int(passed.size()) < TriesPerSwap) {
        auto [gain, c] = BestCandidate(passed);
        if (c == None) return;
        Add(c);
        uint32_t weakest = None;
        int64_t weakestLoss = gain;  // what taking c out again would cost
        for (uint32_t f = 0; f < candidates_.size(); ++f) {
          if (!inTable_[f] || f == c) continue;
          int64_t loss = Loss(f);
          if (loss < weakestLoss) weakestLoss = loss, weakest = f;
        }
        if (weakest != None) {
          Remove(weakest);
          bound_[weakest] = weakestLoss;
          swapped = true;
        } else {
          Remove(c);
          passed.push_back(c);
        }
      }
      if (!swapped) return;
    }
  }

  const std::vector<std::string_view>& names_;
  std::vector<std::string_view> candidates_;
  std::unordered_map<std::string_view, uint32_t> candidateIds_;
  std::vector<int64_t> bound_;  // per candidate, its last measured gain
  std::vector<bool> inTable_;
  int tableSize_ = 0;
  std::vector<Occurrence> occurrences_;
  std::vector<uint32_t> firstOccurrence_;       // per name, into occurrences_
  std::vector<std::vector<uint32_t>> namesOf_;  // per candidate, the names holding it
  std::vector<int> cost_;                       // per name, its packed size with the table
};

}  // namespace

FragmentList ChooseFragments(const std::vector<std::string_view>& names) {
  return Chooser(names).Choose();
}

}  // namespace norv::packer
