/*
 * Turns UTF-8 into the output code page by way of UTF-16. A character cut short at the end is left
 * out of the count returned, so that the caller can pass it again with the rest of its bytes.
 */
#include <windows.h>

#include "console/cell_text.h"
#include "console/plain/output_code_page.h"

namespace norv {
namespace {

// Bytes at the end of `text` that begin a UTF-8 character and lack some of its continuation.
size_t CutShortAtEnd(std::string_view text) {
  size_t back = 0;
  while (back < text.size() && back < 3 &&
         IsContinuation(static_cast<unsigned char>(text[text.size() - 1 - back]))) {
    ++back;
  }
  if (back == text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[text.size() - 1 - back]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // For a text ending in E2 82, back is 1 and the lead asks for 3 bytes where 2 are there, so 2
  // are held back.
  return length > back + 1 && lead >= 0xC0 ? back + 1 : 0;
}

}  // namespace

size_t AppendInOutputCodePage(std::string_view text, std::string& out) {
  const size_t taken = text.size() - CutShortAtEnd(text);
  text = text.substr(0, taken);
  if (text.empty()) return taken;
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetACP();
  if (codePage == CP_UTF8) {
    out.append(text);
    return taken;
  }
  // The call without a buffer only measures; the second one fills.
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), units);
  const int bytes = WideCharToMultiByte(codePage, 0, wide.data(), units, nullptr, 0, "?", nullptr);
  const size_t at = out.size();
  out.resize(at + size_t(bytes));
  WideCharToMultiByte(codePage, 0, wide.data(), units, out.data() + at, bytes, "?", nullptr);
  return taken;
}

}  // namespace norv
