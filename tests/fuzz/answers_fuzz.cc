// Arbitrary command lines (the input split at NUL bytes) through whole runs, on the screen in
// memory and through the plain console into a file, as `norv ... > out` writes it. Whatever the
// words: a blank line, then either result lines only (the plain search found places) or the
// not-found line, after which comes nothing, or one heading and at least one result line. Every
// result line has one of the two forms (result_lines.h) and one bold piece, inside its name or
// its code; and the screen shows the lines that the plain console writes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/plain/plain_console.h"
#include "driver/driver.h"
#include "driver/query.h"
#include "driver/usage.h"
#include "placestore/code_text.h"
#include "placestore/state_names.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/support/screen_console.h"
#include "text/text_forms.h"

namespace {

using norv::CodeWidth;
using norv::NameWidth;

void Check(bool condition) {
  if (!condition) std::abort();
}

// What the not-found line ends with, after the query.
constexpr std::string_view NotFound = " not found";
// The widest screen in memory, and the rows it can show without scrolling the first away.
constexpr uint8_t ScreenColumns = 255, ScreenRows = 255;

bool IsState(std::string_view text) {
  for (size_t i = 1; i < norv::StateNames.size(); ++i) {
    if (norv::StateNames[i] == text) return true;
  }
  return false;
}

bool IsCode(std::string_view text) {
  if (text.size() != CodeWidth) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The columns (0-based, end excluded) of a result line's name and code; ok is false for a line
// of neither form. A name shorter than NameWidth is followed by dots up to it, a longer one by
// nothing (no place name ends in a dot).
struct ResultParts {
  bool ok = false;
  size_t nameFrom = 0, nameTo = 0, codeFrom = 0, codeTo = 0;
};

size_t NameEnd(std::string_view line, size_t from, size_t to) {
  if (to - from > NameWidth) return to;
  while (to > from && line[to - 1] == '.') --to;
  return to;
}

ResultParts PartsOf(std::string_view line) {
  ResultParts parts;
  const size_t size = line.size();
  // name search: name and dots, " ", state, "  ", code
  const size_t tail = 1 + 3 + 2 + CodeWidth;
  if (size >= NameWidth + tail && line[size - tail] == ' ' &&
      IsState(line.substr(size - tail + 1, 3)) && line.substr(size - CodeWidth - 2, 2) == "  " &&
      IsCode(line.substr(size - CodeWidth))) {
    parts.nameTo = NameEnd(line, 0, size - tail);
    parts.codeFrom = size - CodeWidth;
    parts.codeTo = size;
    parts.ok = parts.nameTo > 0 && line[0] != ' ';
    return parts;
  }
  // code search: code, ": ", name and dots, " ", state
  const size_t head = CodeWidth + 2;
  if (size >= head + NameWidth + 4 && IsCode(line.substr(0, CodeWidth)) &&
      line.substr(CodeWidth, 2) == ": " && line[size - 4] == ' ' &&
      IsState(line.substr(size - 3))) {
    parts.nameFrom = head;
    parts.nameTo = NameEnd(line, head, size - 4);
    parts.codeTo = CodeWidth;
    parts.ok = parts.nameTo > head && line[head] != ' ';
  }
  return parts;
}

// Each run of bytes that are not printable ASCII (or are "?") as one "?": the consoles show a
// control, a byte that is no character, or a character of several bytes each in their own way.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const bool plain = c >= 0x20 && c < 0x7F && c != '?';
    if (plain) {
      shown += c;
    } else if (shown.empty() || shown.back() != '?') {
      shown += '?';
    }
  }
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

// The lines of a run through the plain console into a file.
std::vector<std::string> PlainLines(std::span<const char* const> args) {
  static const int out = memfd_create("answers_fuzz", 0);
  static const int err = memfd_create("answers_fuzz_err", 0);
  Check(out >= 0 && err >= 0);
  Check(ftruncate(out, 0) == 0 && lseek(out, 0, SEEK_SET) == 0);
  {
    norv::PlainConsole plain(out, err);
    Check(norv::RunNorv(args, plain) == 0);
  }
  std::string text(size_t(lseek(out, 0, SEEK_CUR)), '\0');
  Check(pread(out, text.data(), text.size(), 0) == ssize_t(text.size()));
  Check(!text.empty() && text.back() == '\n');
  std::vector<std::string> lines(1);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// One bold piece on the screen's row, inside the name or the code of the line it shows.
void CheckBoldPiece(const norv::ScreenConsole& screen, uint8_t row, const ResultParts& parts,
                    size_t length) {
  size_t from = 0, to = 0, pieces = 0;
  for (size_t column = 0; column < length; ++column) {
    if (!screen.IsHighIntensity(uint8_t(column + 1), row)) continue;
    if (pieces == 0 || column != to) {
      ++pieces;
      from = column;
    }
    to = column + 1;
  }
  Check(pieces == 1);
  Check((from >= parts.nameFrom && to <= parts.nameTo) ||
        (from >= parts.codeFrom && to <= parts.codeTo));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzArguments arguments(data, size);
  const std::vector<const char*>& args = arguments.args();
  if (norv::ChooseOption(args) != norv::ProgramOption::None || !norv::HasWords(args)) return 0;
  const norv::Query query = norv::BuildQuery(args);
  if (norv::ChooseSearchMode(query.view()) == norv::SearchMode::ExportAll) return 0;

  const std::vector<std::string> lines = PlainLines(args);
  Check(lines.size() >= 2 && lines[0].empty());
  size_t firstResult = 1;
  if (!PartsOf(lines[1]).ok) {
    // Not found: the query's line, then nothing, or a heading and its results.
    const std::string& notFound = lines[1];
    Check(notFound.size() > NotFound.size() &&
          notFound.substr(notFound.size() - NotFound.size()) == NotFound);
    const std::string shownQuery = Shown(notFound.substr(0, notFound.size() - NotFound.size()));
    Check(Shown(query.view()).substr(0, shownQuery.size()) == shownQuery);
    Check(lines.size() != 3);
    if (lines.size() > 3) Check(!PartsOf(lines[2]).ok && lines[2].back() == ':');
    firstResult = 3;
  }
  for (size_t i = firstResult; i < lines.size(); ++i) Check(PartsOf(lines[i]).ok);

  // The screen, where it shows the whole run on its first page: no line as wide as the window
  // (the query and a heading around it fit), lines well short of its rows.
  if (query.view().size() + 40 >= ScreenColumns || lines.size() >= ScreenRows - 50) return 0;
  // Someone looking (the match is bold only then), who would answer a prompt with Space; the
  // keys come after the scan, so that none is taken for one typed during it.
  norv::ScreenConsole screen(ScreenColumns, ScreenRows);
  for (int i = 0; i < 4; ++i) screen.TypeKey(' ', 1 << 30);
  const uint8_t attribute = screen.TextAttribute();
  Check(norv::RunNorv(args, screen) == 0);
  Check(screen.TextAttribute() == attribute);
  const std::vector<std::string> shown = screen.Lines();
  Check(shown.size() == lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    Check(Shown(shown[i]) == Shown(lines[i]));
    if (i < firstResult) continue;
    CheckBoldPiece(screen, uint8_t(i + 1), PartsOf(lines[i]), lines[i].size());
  }
  return 0;
}
