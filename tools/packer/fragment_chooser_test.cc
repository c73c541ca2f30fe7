/*
 * Judges the chooser by what its table saves: made-up names are packed with the chosen fragments,
 * and the total is compared with that of a plain frequency count. The other tests check that the
 * entries are distinct substrings of the names, that reversing the names changes nothing, and that
 * entries which save nothing stay empty.
 */
#include "tools/packer/fragment_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace norv::packer {
namespace {

// Place-like names: one to three made-up words, from a few syllables, with common endings.
std::vector<std::string> MadeUpNames(int count) {
  const char* syllables[] = {"WAR", "RA",  "BIN", "GAL", "LA",  "KOO", "MUR", "DA",
                             "BEL", "YAN", "GO",  "NUL", "TEE", "WON", "DOO", "MBA"};
  const char* endings[] = {"", "", "", " CREEK", " HEIGHTS", " NORTH", " PARK", " VALE"};
  std::vector<std::string> names;
  // The fixed start gives the same names on every run, and a shorter list is the beginning of a
  // longer one.
  unsigned x = 12345;
  auto next = [&](unsigned n) {
    x = x * 1103515245u + 12345u;
    // Takes the high bits, because the low bits of such a generator repeat after a short period.
    return (x >> 16) % n;
  };
  for (int i = 0; i < count; ++i) {
    std::string name;
    for (unsigned s = 0, n = 2 + next(3); s < n; ++s) name += syllables[next(16)];
    if (next(4) == 0) name = (next(2) ? "MOUNT " : "UPPER ") + name;
    name += endings[next(8)];
    // Keeps the length limit that both the chooser and the packer require of a name.
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    names.push_back(name);
  }
  return names;
}

size_t PackedSize(const std::vector<std::string>& names, const FragmentList& table) {
  NamePacker packer(table);
  size_t size = 0;
  for (const std::string& name : names) size += packer.Pack(name).size();
  return size;
}

// The views point into `names`, which has to outlive them and stay unchanged while they are in
// use.
std::vector<std::string_view> Views(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

// The plain way: the substrings that save most by their count alone.
FragmentList ByFrequency(const std::vector<std::string>& names) {
  std::map<std::string, size_t> counts;
  for (const std::string& name : names)
    for (size_t at = 0; at < name.size(); ++at)
      for (size_t length = 2; length <= MaxFragmentLength && at + length <= name.size(); ++length)
        ++counts[name.substr(at, length)];
  std::vector<std::pair<size_t, std::string>> scored;
  // A fragment puts one byte in place of its text, so a text of 4 characters seen 10 times scores
  // 10 * 3 = 30. Overlaps are counted too: ANANA counts ANA twice, though only one of them can be
  // packed.
  for (const auto& [text, count] : counts) scored.emplace_back(count * (text.size() - 1), text);
  // Sorting through reverse iterators puts the highest score first; equal scores fall back on the
  // text, so the table is reproducible.
  std::sort(scored.rbegin(), scored.rend());
  FragmentList table;
  for (size_t i = 0; i < table.size() && i < scored.size(); ++i) table[i] = scored[i].second;
  return table;
}

TEST(FragmentChooserTest, PacksSmallerThanTheMostFrequentSubstrings) {
  std::vector<std::string> names = MadeUpNames(3000);
  FragmentList chosen = ChooseFragments(Views(names));
  size_t spelt = 0;
  for (const std::string& name : names) spelt += name.size();
  size_t byFrequency = PackedSize(names, ByFrequency(names));
  size_t packed = PackedSize(names, chosen);
  EXPECT_LT(byFrequency, spelt);
  EXPECT_LT(packed, byFrequency);
}

TEST(FragmentChooserTest, ChoosesDistinctSubstringsOfTheNames) {
  std::vector<std::string> names = MadeUpNames(500);
  FragmentList chosen = ChooseFragments(Views(names));
  std::set<std::string> seen;
  for (const std::string& entry : chosen) {
    // Unused entries are all empty, so they would fail the test for duplicates.
    if (entry.empty()) continue;
    EXPECT_GE(entry.size(), 2u);
    EXPECT_LE(entry.size(), MaxFragmentLength);
    EXPECT_TRUE(seen.insert(entry).second) << entry << " twice";
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return name.find(entry) != name.npos;
    })) << entry;
  }
}

TEST(FragmentChooserTest, DependsOnTheNamesAloneNotOnTheirOrder) {
  std::vector<std::string> names = MadeUpNames(800);
  FragmentList first = ChooseFragments(Views(names));
  std::reverse(names.begin(), names.end());
  EXPECT_EQ(ChooseFragments(Views(names)), first);
}

TEST(FragmentChooserTest, LeavesEntriesEmptyWhenFewFragmentsHelp) {
  // ABAB is worth a fragment of its own; nothing else is.
  std::vector<std::string> names = {"ABAB", "ABAB", "CD"};
  FragmentList chosen = ChooseFragments(Views(names));
  // Each ABAB packs to one byte and CD to its two characters. With ABAB in the table, AB would
  // save nothing more.
  EXPECT_EQ(PackedSize(names, chosen), 1u + 1u + 2u);
  EXPECT_TRUE(chosen.back().empty());
  EXPECT_EQ(ChooseFragments({}), FragmentList{});
}

}  // namespace
}  // namespace norv::packer
