/*
 * Turns CSV text into places and places into the text that messages use. The parser takes one line
 * at a time, splits it into fields, converts the postcode and state, and appends a place. The
 * first line that fails stops it with a numbered message. It checks the form of the fields only;
 * what a name may contain is not decided here.
 */
#include "tools/packer/place_list.h"

#include <array>

#include "placestore/state_names.h"

namespace norv::packer {
namespace {

constexpr std::string_view Header = "postcode,state,name";

// Splits one line into its fields; false when a quoted field is not closed properly.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
  // The same vector serves line after line, so the fields of the previous line must go first.
  fields.clear();
  size_t i = 0;
  while (true) {
    std::string field;
    // A quote opens a quoted field only as the first character; further on in a plain field it is
    // ordinary text.
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // The pair has to be tested before a single quote is taken as the end: in "A""B" the
          // middle two give one quote and the field goes on.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // Only a comma or the end of the line may follow the closing quote.
      if (i < line.size() && line[i] != ',') return false;
    } else {
      size_t end = line.find(',', i);
      if (end == std::string_view::npos) end = line.size();
      field.assign(line.substr(i, end - i));
      i = end;
    }
    fields.push_back(std::move(field));
    // A line that ends in a comma goes round once more and gets an empty last field: "4552,QLD,"
    // has three fields.
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

bool ParsePostcode(std::string_view text, uint32_t& postcode) {
  // Four digits at most also keep the value to 9999, so the sum below cannot overflow.
  if (text.empty() || text.size() > 4) return false;
  postcode = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    postcode = postcode * 10 + uint32_t(c - '0');
  }
  return true;
}

bool ParseState(std::string_view text, uint32_t& state) {
  // Starts at 1 because 0 is not the number of a state.
  for (uint32_t number = 1; number < StateNames.size(); ++number) {
    std::string_view name = StateNames[number];
    // Some names may be stored with a leading space, which the CSV text does not have.
    if (name.front() == ' ') name.remove_prefix(1);
    if (text == name) {
      state = number;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string DescribePlace(const Place& place) {
  std::string postcode = std::to_string(place.postcode);
  // 800 becomes "0800"; a number of more than four digits is left as it is.
  if (postcode.size() < 4) postcode.insert(0, 4 - postcode.size(), '0');
  // The list may hold state numbers outside the table, and a message must still be able to name
  // them.
  std::string state = place.state < StateNames.size() ? std::string(StateNames[place.state])
                                                      : "state " + std::to_string(place.state);
  if (state.front() == ' ') state.erase(0, 1);
  return place.name + " " + state + " " + postcode;
}

std::string ParsePlaceCsv(std::string_view csv, std::vector<Place>& places) {
  std::vector<std::string> fields;
  int lineNumber = 0;
  while (!csv.empty()) {
    size_t end = csv.find('\n');
    std::string_view line = csv.substr(0, end);
    // Without a line end, the line is the whole rest and nothing remains.
    csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The number goes up before blank lines are skipped, so it matches the line in the file.
    std::string where = "line " + std::to_string(++lineNumber) + ": ";
    if (lineNumber == 1) {
      if (line != Header) return where + "the first line must be \"" + std::string(Header) + "\"";
      continue;
    }
    if (line.empty()) continue;
    if (!SplitFields(line, fields)) return where + "a quoted field is not closed";
    if (fields.size() != 3) return where + "expected 3 fields: postcode, state, name";
    Place place;
    if (!ParsePostcode(fields[0], place.postcode))
      return where + "the postcode \"" + fields[0] + "\" is not 1 to 4 digits";
    if (!ParseState(fields[1], place.state)) return where + "unknown state \"" + fields[1] + "\"";
    place.name = std::move(fields[2]);
    // Places read before a faulty line stay in the list when a later line returns an error.
    places.push_back(std::move(place));
  }
  if (lineNumber == 0) return "line 1: the first line must be \"" + std::string(Header) + "\"";
  return {};
}

}  // namespace norv::packer
