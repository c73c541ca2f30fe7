#include "console/cell_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace norv {
namespace {

const std::string Sub(Substitute);

// The text as the terminal gets it, controls shown as "<n>", and the cells it takes.
struct Drawn {
  std::string bytes;
  int cells = 0;
};

Drawn Draw(std::string_view text) {
  Drawn drawn;
  while (!text.empty()) {
    TextStep step = NextTextStep(text);
    if (step.control != 0) {
      drawn.bytes += "<" + std::to_string(step.control) + ">";
    } else {
      drawn.bytes += std::string(step.glyph);
      drawn.cells += step.cells;
    }
    text.remove_prefix(step.consumed);
  }
  return drawn;
}

struct TextCase {
  std::string text;
  std::string drawn;
  int cells;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << '"';
  for (unsigned char byte : c.text) {
    if (byte < 0x20 || byte >= 0x7F) {
      *out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    } else {
      *out << byte;
    }
  }
  *out << '"';
}

std::string TextName(const ::testing::TestParamInfo<TextCase>& info) {
  return testing::BytesName(info.param.text);
}

class CellTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTextTable, EachCharacterInItsCellsAndNoControlGetsThrough) {
  Drawn drawn = Draw(GetParam().text);
  EXPECT_EQ(drawn.bytes, GetParam().drawn);
  EXPECT_EQ(drawn.cells, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CellTextTable,
    ::testing::Values(
        TextCase{"MALENY", "MALENY", 6},
        // The four controls the console carries out.
        TextCase{"a\a\b\n\rb", "a<7><8><10><13>b", 2},
        // Every other C0 control, DEL and ESC: no escape sequence can be started.
        TextCase{"\x1b[31mX", Sub + "[31mX", 6},
        TextCase{std::string("a\0b", 3), "a" + Sub + "b", 3},
        TextCase{"\t\x0b\x0c\x1f\x7f", Sub + Sub + Sub + Sub + Sub, 5},
        // C1 controls, in UTF-8 and as raw bytes (0x9B is the 8-bit CSI).
        TextCase{"\xc2\x9b"
                 "2J",
                 Sub + "2J", 3},
        TextCase{"\xc2\x80\xc2\x9f", Sub + Sub, 2},
        TextCase{"\x9b"
                 "2J",
                 Sub + "2J", 3},
        // UTF-8 characters take their cells, whatever their length in bytes.
        TextCase{"\xc3\x84\xc3\x96\xc3\x9c", "\xc3\x84\xc3\x96\xc3\x9c", 3},
        TextCase{"\xc2\xa0\xe2\x82\xac\xf0\x9d\x84\x9e", "\xc2\xa0\xe2\x82\xac\xf0\x9d\x84\x9e", 3},
        // Malformed UTF-8: each byte that belongs to no character is one substitute.
        TextCase{"\xc3", Sub, 1}, TextCase{"\xe2\x82", Sub + Sub, 2},
        TextCase{"\xe2\x82"
                 "A",
                 Sub + Sub + "A", 3},
        TextCase{"\x80\xbf", Sub + Sub, 2}, TextCase{"\xc0\xaf", Sub + Sub, 2},
        TextCase{"\xe0\x80\xaf", Sub + Sub + Sub, 3}, TextCase{"\xed\xa0\x80", Sub + Sub + Sub, 3},
        TextCase{"\xf4\x90\x80\x80", Sub + Sub + Sub + Sub, 4}, TextCase{"\xff\xfe", Sub + Sub, 2},
        // Combining marks take no cell, wide characters two.
        TextCase{"e\xcc\x81", "e\xcc\x81", 1},
        TextCase{"\xe0\xa4\x95\xe0\xa5\x81\xe0\xb8\x81\xe0\xb8\xb1",
                 "\xe0\xa4\x95\xe0\xa5\x81\xe0\xb8\x81\xe0\xb8\xb1", 2},  // U+0941, U+0E31
        TextCase{"\xe6\x9d\xb1\xe4\xba\xac", "\xe6\x9d\xb1\xe4\xba\xac", 4},
        TextCase{"\xef\xbc\xa1", "\xef\xbc\xa1", 2},
        TextCase{"\xe2\xad\x90\xf0\x9f\x98\x80", "\xe2\xad\x90\xf0\x9f\x98\x80", 4},
        // Format controls are "?": no direction mark, embedding or isolate reaches the terminal.
        TextCase{"\xd8\x9c\xe2\x80\x8e\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9", "??????",
                 6},
        TextCase{"\xe2\x80\x8b\xef\xbb\xbf"
                 "abc",
                 "??abc", 5}),
    TextName);

// Every byte value at every place of a text longer than two words: the run ends exactly at the
// first byte that is not printable ASCII, and NextTextStep agrees on which bytes those are.
TEST(PrintableAsciiRun, EndsAtTheFirstByteOutsidePrintableAscii) {
  const std::string plain(21, 'M');
  EXPECT_EQ(PrintableAsciiRun(plain), plain.size());
  EXPECT_EQ(PrintableAsciiRun(""), 0u);
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const bool printable = value >= 0x20 && value <= 0x7E;
    const std::string alone(1, byte);
    const TextStep step = NextTextStep(alone);
    EXPECT_EQ(printable, step.control == 0 && step.glyph == alone) << value;
    for (size_t at = 0; at < plain.size(); ++at) {
      std::string text = plain;
      text[at] = byte;
      // A byte just below it that would borrow or carry into it, were the search not exact.
      if (at > 0) text[at - 1] = value % 2 ? ' ' : '~';
      ASSERT_EQ(PrintableAsciiRun(text), printable ? text.size() : at) << value << " at " << at;
    }
  }
}

// Every size up to past two blocks, every byte value at every place: the copy is taken exactly
// when all bytes are printable ASCII, and is then the text itself.
TEST(CopyIfPrintableAscii, CopiesExactlyTheTextsOfPrintableAscii) {
  for (size_t size = 0; size <= 40; ++size) {
    const std::string plain =
        std::string("MALENY QLD 4552 ~ NORTH MALENY......... ").substr(0, size);
    std::string copy(size, '\0');
    ASSERT_TRUE(CopyIfPrintableAscii(copy.data(), plain.data(), size)) << size;
    EXPECT_EQ(copy, plain);
    for (size_t at = 0; at < size; ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string text = plain;
        text[at] = static_cast<char>(value);
        const bool printable = value >= 0x20 && value <= 0x7E;
        std::string out(size, '\0');
        ASSERT_EQ(CopyIfPrintableAscii(out.data(), text.data(), size), printable)
            << "size " << size << ", " << value << " at " << at;
        if (printable) {
          ASSERT_EQ(out, text);
        }
      }
    }
  }
}

}  // namespace
}  // namespace norv
