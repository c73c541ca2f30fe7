/*
 * A single _read, without retries.
 */
#include <io.h>

#include <algorithm>
#include <climits>

#include "io/read_some.h"

namespace norv {

long ReadSome(int fd, char* data, size_t size) {
  // _read refuses counts above INT_MAX, so a larger request is cut short.
  return _read(fd, data, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

}  // namespace norv
