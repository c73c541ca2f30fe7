/*
 * Feeds byte strings to a KeyDecoder and compares the key codes that come out. The KeyCase tables
 * share one test body, which starts a fresh decoder for the case, gathers the codes of the single
 * steps into one list and, where the case says so, ends the Esc wait with Expire(). Separate tests
 * cover position reports, random bytes and Reset().
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace norv {
namespace {

struct Decoded {
  std::vector<int> codes;
};

// Appends, so codes from several Feed() calls and a final Expire() line up in the order they were
// given.
void Collect(const DecodedKeys& keys, Decoded& into) {
  for (int i = 0; i < keys.count; ++i) into.codes.push_back(keys.codes[i]);
}

// The decoder is the caller's, so a sequence left open here can still be continued, expired or
// reset afterwards.
Decoded FeedAll(KeyDecoder& decoder, const std::string& bytes) {
  Decoded decoded;
  for (char byte : bytes) Collect(decoder.Feed(static_cast<uint8_t>(byte)), decoded);
  return decoded;
}

// An extended key as the decoder gives it: Ext(72) is 0, 72.
std::vector<int> Ext(int scanCode) {
  return {0, scanCode};
}

struct KeyCase {
  std::string bytes;
  std::vector<int> codes;
  bool waits = false;  // only the Esc wait (Expire) settles it
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  out << '"';
  for (unsigned char byte : c.bytes) {
    if (byte < 0x20 || byte >= 0x7F) {
      // The cast prints the byte as a number, not a character; std::dec is needed because std::hex
      // stays in effect on the stream.
      out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    } else {
      out << byte;
    }
  }
  return out << '"';
}

// The name comes from the bytes alone and gtest wants names unique within a suite, so one table
// can't list the same bytes twice.
std::string KeyName(const ::testing::TestParamInfo<KeyCase>& info) {
  return testing::BytesName(info.param.bytes);
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// Every case decodes to its codes, at its last byte when the bytes say all, or when the Esc wait
// ends when they could still go on; nothing is left pending.
TEST_P(KeyTable, DecodesToPcKeyCodes) {
  const KeyCase& c = GetParam();
  KeyDecoder decoder;
  Decoded decoded = FeedAll(decoder, c.bytes);
  if (c.waits) {
    // Checked before Expire(), which would otherwise hide a decoder that had settled the key too
    // early.
    EXPECT_TRUE(decoder.Pending());
    Collect(decoder.Expire(), decoded);
  } else {
    // A key that is complete must not leave the caller waiting for more bytes.
    EXPECT_FALSE(decoder.Pending());
  }
  EXPECT_EQ(decoded.codes, c.codes);
  EXPECT_FALSE(decoder.Pending());
}

// NUL is built with std::string(1, '\0') because the literal "\0" would convert to an empty
// string. Enter gives 13 for CR and LF alike, and 0x7F gives 8 as Backspace does.
INSTANTIATE_TEST_SUITE_P(PlainKeys, KeyTable,
                         ::testing::Values(KeyCase{"a", {'a'}}, KeyCase{"Z", {'Z'}},
                                           KeyCase{" ", {32}}, KeyCase{"\r", {13}},
                                           KeyCase{"\n", {13}}, KeyCase{"\x7f", {8}},
                                           KeyCase{"\b", {8}}, KeyCase{"\t", {9}},
                                           KeyCase{"\x01", {1}}, KeyCase{"\x18", {24}},
                                           KeyCase{"\x1a", {26}},
                                           KeyCase{std::string(1, '\0'), Ext(3)}),
                         KeyName);

// A second ESC settles the first as the Esc key and stays open itself. With nothing after it, only
// Expire() gives the second 27; with [A after it, it becomes the arrow and no wait is needed.
INSTANTIATE_TEST_SUITE_P(Esc, KeyTable,
                         ::testing::Values(KeyCase{"\x1b", {27}, true},
                                           KeyCase{"\x1b\x1b", {27, 27}, true},
                                           KeyCase{"\x1b\x1b[A", {27, 0, 72}}),
                         KeyName);

// The variants are reduced to one form before the lookup: [1;5A loses its parameters and becomes
// [A, [5;5~ becomes [5~, the endings ^, $ and @ become ~, and [a becomes [A. In O5C only the final
// C counts.
INSTANTIATE_TEST_SUITE_P(
    CursorKeys, KeyTable,
    ::testing::Values(
        KeyCase{"\x1b[A", Ext(72)}, KeyCase{"\x1b[B", Ext(80)}, KeyCase{"\x1b[C", Ext(77)},
        KeyCase{"\x1b[D", Ext(75)}, KeyCase{"\x1bOA", Ext(72)}, KeyCase{"\x1bOB", Ext(80)},
        KeyCase{"\x1bOC", Ext(77)}, KeyCase{"\x1bOD", Ext(75)}, KeyCase{"\x1b[1;5A", Ext(72)},
        KeyCase{"\x1b[1;2B", Ext(80)}, KeyCase{"\x1b[1;3C", Ext(77)}, KeyCase{"\x1b[a", Ext(72)},
        KeyCase{"\x1bOd", Ext(75)}, KeyCase{"\x1bO5C", Ext(77)}, KeyCase{"\x1b[H", Ext(71)},
        KeyCase{"\x1bOH", Ext(71)}, KeyCase{"\x1b[1~", Ext(71)}, KeyCase{"\x1b[7~", Ext(71)},
        KeyCase{"\x1b[1;5H", Ext(71)}, KeyCase{"\x1b[F", Ext(79)}, KeyCase{"\x1bOF", Ext(79)},
        KeyCase{"\x1b[4~", Ext(79)}, KeyCase{"\x1b[8~", Ext(79)}, KeyCase{"\x1b[5~", Ext(73)},
        KeyCase{"\x1b[6~", Ext(81)}, KeyCase{"\x1b[5;5~", Ext(73)}, KeyCase{"\x1b[6^", Ext(81)},
        KeyCase{"\x1b[2~", Ext(82)}, KeyCase{"\x1b[2$", Ext(82)}, KeyCase{"\x1b[3~", Ext(83)},
        KeyCase{"\x1b[3;2~", Ext(83)}, KeyCase{"\x1b[3@", Ext(83)}, KeyCase{"\x1b[Z", Ext(15)}),
    KeyName);

// [[A has a state of its own, entered when a second [ directly follows the first; otherwise that [
// would end the sequence as a final byte. A modified F1, [1;2P, is looked up as [P.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, KeyTable,
    ::testing::Values(
        KeyCase{"\x1bOP", Ext(59)}, KeyCase{"\x1bOQ", Ext(60)}, KeyCase{"\x1bOR", Ext(61)},
        KeyCase{"\x1bOS", Ext(62)}, KeyCase{"\x1b[11~", Ext(59)}, KeyCase{"\x1b[12~", Ext(60)},
        KeyCase{"\x1b[13~", Ext(61)}, KeyCase{"\x1b[14~", Ext(62)}, KeyCase{"\x1b[[A", Ext(59)},
        KeyCase{"\x1b[[B", Ext(60)}, KeyCase{"\x1b[[C", Ext(61)}, KeyCase{"\x1b[[D", Ext(62)},
        KeyCase{"\x1b[[E", Ext(63)}, KeyCase{"\x1b[1;2P", Ext(59)}, KeyCase{"\x1b[1;5S", Ext(62)},
        KeyCase{"\x1b[15~", Ext(63)}, KeyCase{"\x1b[17~", Ext(64)}, KeyCase{"\x1b[18~", Ext(65)},
        KeyCase{"\x1b[19~", Ext(66)}, KeyCase{"\x1b[20~", Ext(67)}, KeyCase{"\x1b[21~", Ext(68)},
        KeyCase{"\x1b[23~", Ext(133)}, KeyCase{"\x1b[24~", Ext(134)},
        KeyCase{"\x1b[24;5~", Ext(134)}),
    KeyName);

std::vector<KeyCase> AltCases() {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  // Runs parallel to letters, 26 entries in both, so a change to one needs the same change to the
  // other.
  const int scanCodes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                           33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  std::vector<KeyCase> cases;
  for (size_t i = 0; i < letters.size(); ++i) {
    cases.push_back({std::string("\x1b") + letters[i], Ext(scanCodes[i])});
    // Alt+Shift+letter is the same key; ESC O could still begin a sequence.
    cases.push_back({std::string("\x1b") + static_cast<char>(letters[i] - 'a' + 'A'),
                     Ext(scanCodes[i]), letters[i] == 'o'});
  }
  for (int digit = 1; digit <= 10; ++digit) {
    // Digit 10 stands for the 0 key, which comes after 9: it gives '0' and 119 + 10 = 129, while 1
    // gives 120.
    cases.push_back({std::string("\x1b") + static_cast<char>('0' + digit % 10), Ext(119 + digit)});
  }
  // ESC [ begins a sequence, so Alt+[ is known only once the wait is over (as Alt+O, above).
  cases.push_back({"\x1b[", Ext(26), true});
  // Unlike ESC [, this begins no sequence the decoder follows, so the key is known at once.
  cases.push_back({"\x1b]", Ext(27)});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AltKeys, KeyTable, ::testing::ValuesIn(AltCases()), KeyName);

// Whatever the decoder does not know leaves no trace among the keys, and what follows it is
// decoded as usual.
INSTANTIATE_TEST_SUITE_P(Swallowed, KeyTable,
                         ::testing::Values(KeyCase{"\x1b[99~", {}}, KeyCase{"\x1b[<0;10;5M", {}},
                                           KeyCase{"\x1b[200~x", {'x'}}, KeyCase{"\x1b[1;2;3A", {}},
                                           KeyCase{"\x1b[I", {}}, KeyCase{"\x1b!", {}},
                                           KeyCase{"\x1b\r", {}}, KeyCase{"\x1b[12;40R", {}},
                                           KeyCase{"\x1bOzq", {'q'}},
                                           KeyCase{"\x1b[" + std::string(40, '1') + "A", {}},
                                           KeyCase{"\x1b[" + std::string(40, '1') + "Ab", {'b'}},
                                           KeyCase{"\x1b[1;5", {}, true},
                                           KeyCase{"\x1bO5", {}, true}, KeyCase{"\x1b[[", {}, true},
                                           KeyCase{"\x1b\xe2\x82\xac", {}},
                                           KeyCase{"\xe2\x82\xac", {}}),
                         KeyName);

// A byte that can't continue a sequence drops what was open and is then decoded afresh: the CR in
// [1\r still gives 13, and an ESC in that place starts the next arrow. After ESC O, a further ESC
// discards the possible Alt+O, so only 27 comes out when the wait ends.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyTable,
                         ::testing::Values(KeyCase{"\x1b[Ax", {0, 72, 'x'}},
                                           KeyCase{"ab\x1bOPc", {'a', 'b', 0, 59, 'c'}},
                                           KeyCase{"\x1b[1\rx", {13, 'x'}},
                                           KeyCase{"\x1b[1\x1b[B", Ext(80)},
                                           KeyCase{"\x1bO\x1b", {27}, true}),
                         KeyName);

// Latin-1 characters arrive as their codes, whether the terminal sends UTF-8 or single bytes.
INSTANTIATE_TEST_SUITE_P(Characters, KeyTable,
                         ::testing::Values(KeyCase{"\xc3\xa9", {0xE9}}, KeyCase{"\xc2\xa0", {0xA0}},
                                           KeyCase{"\xe9", {0xE9}, true},
                                           KeyCase{"\xe9"
                                                   "a",
                                                   {0xE9, 'a'}},
                                           KeyCase{"\x80", {0x80}}, KeyCase{"\xff", {0xFF}}),
                         KeyName);

// A late answer to another program's position query is no key; the keys around it stay.
TEST(PositionReport, IsSwallowedWholeBetweenKeys) {
  KeyDecoder decoder;
  // The last report follows an Esc key: its own ESC settles the one before it as 27. The rows are
  // 12, 3 and 2 because row 1 would read as F3.
  Decoded decoded = FeedAll(decoder, "a\x1b[12;40Rb\x1b[3;1R\x1b\x1b[2;3R");
  Collect(decoder.Expire(), decoded);
  EXPECT_EQ(decoded.codes, (std::vector<int>{'a', 'b', 27}));
}

// An extended key's 0 always comes with its second code in the same step.
bool WholeKeys(const DecodedKeys& keys) {
  for (int k = 0; k < keys.count; ++k) {
    // Steps over the scan code after a 0, so a 0 fails only as the last code. The three codes
    // 0xE2, 0, 3 pass: a broken-off character, then Ctrl+@.
    if (keys.codes[k] == 0 && ++k == keys.count) return false;
  }
  return true;
}

// Any bytes at all, with the Esc wait ending anywhere: every step hands out whole keys and the
// wait always leaves nothing pending.
TEST(AnyBytes, EndInWholeKeys) {
  // ESC, [, O and ; are repeated so that random picks open and continue sequences more often.
  const std::string alphabet = "\x1b\x1b\x1b[[OO;;0123456789~$^@ARZaPq\r\n\x7f\x01\x80\xc3\xe2\xa9";
  // The fixed seed makes the runs repeat, so the run number in a failure leads back to the same
  // bytes.
  std::mt19937 rng(20240601);
  // The range reaches past the alphabet: an index inside it feeds that byte, the index equal to
  // its size ends the wait, and the ten above feed a random byte from 0 to 255.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() + 10);
  for (int run = 0; run < 20000; ++run) {
    KeyDecoder decoder;
    // From 0 to 11 steps, so the empty run is tried too.
    int length = static_cast<int>(pick(rng) % 12);
    for (int i = 0; i < length; ++i) {
      size_t n = pick(rng);
      DecodedKeys keys;
      if (n == alphabet.size()) {
        keys = decoder.Expire();
      } else {
        keys = decoder.Feed(n < alphabet.size() ? static_cast<uint8_t>(alphabet[n])
                                                : static_cast<uint8_t>(rng() & 0xFF));
      }
      ASSERT_TRUE(WholeKeys(keys)) << "run " << run;
    }
    // Settles whatever the last step left open; the decoder must then be back at rest, wherever
    // the run stopped.
    ASSERT_TRUE(WholeKeys(decoder.Expire())) << "run " << run;
    ASSERT_FALSE(decoder.Pending()) << "run " << run;
  }
}

TEST(Reset, ForgetsAPendingSequence) {
  KeyDecoder decoder;
  FeedAll(decoder, "\x1b[1;");
  decoder.Reset();
  EXPECT_FALSE(decoder.Pending());
  // Had the open [1; survived, this A would complete it as the up arrow, 0 and 72.
  EXPECT_EQ(FeedAll(decoder, "A").codes, (std::vector<int>{'A'}));
}

}  // namespace
}  // namespace norv
