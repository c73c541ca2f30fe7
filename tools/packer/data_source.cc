/*
 * Validates the source line and stores it only once every check has passed.
 */
#include "tools/packer/data_source.h"

namespace norv::packer {

std::string ParseDataSource(std::string_view text, std::string& source) {
  // The "\n" goes first so that "\r\n" loses both; a second line end stays and is refused below.
  if (text.ends_with("\n")) text.remove_suffix(1);
  if (text.ends_with("\r")) text.remove_suffix(1);
  if (text.empty()) return "the source line is empty";
  if (text.size() > MaxDataSourceLength)
    return "the source line is longer than " + std::to_string(MaxDataSourceLength) + " characters";
  for (char c : text) {
    if (c < ' ' || c > '~') return "the source must be one line of printable ASCII";
  }
  source = text;
  return "";
}

}  // namespace norv::packer
