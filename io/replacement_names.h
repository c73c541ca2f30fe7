// The names of the new files that FileReplacement writes beside a file, which say whose they
// are: "data.txt.norv-1234-Ab3dE9" is the new data.txt that norv's process 1234 is writing,
// its last six characters made by mkostemp (mkstemp on Windows) so that nobody can guess them.
// A process that is killed outright (SIGKILL, a power cut) leaves its new file behind; a later
// replacement in that folder knows it by this name alone, and removes it once that process has
// ended. A name of any other form is never taken for one.
#ifndef NORV_IO_REPLACEMENT_NAMES_H_
#define NORV_IO_REPLACEMENT_NAMES_H_

#include <cstddef>
#include <string_view>

namespace norv::replacement_names {

inline constexpr char Marker[] = ".norv-";
// The most digits of a process id in a name: 2^31 - 1 has ten.
inline constexpr size_t MaxIdDigits = 10;
inline constexpr char Unique[] = "-XXXXXX";

// The size of the pattern for a name of `nameLength` bytes, its NUL included.
constexpr size_t PatternSize(size_t nameLength) {
  return nameLength + (sizeof Marker - 1) + MaxIdDigits + sizeof Unique;
}

// Writes the pattern of the new file of `name` (of `length` bytes) for process `id` into
// `pattern`, which holds PatternSize(length) bytes: name, marker, id, "-XXXXXX", NUL.
void MakePattern(const char* name, size_t length, unsigned long id, char* pattern);

// The id of the process whose new file of `name` is called `entry`, or 0 when `entry` is no
// such name (other text around it, an id with a leading zero or out of range, a unique part
// that mkostemp would not make).
unsigned long OwnerOf(std::string_view entry, std::string_view name);

}  // namespace norv::replacement_names

#endif  // NORV_IO_REPLACEMENT_NAMES_H_
