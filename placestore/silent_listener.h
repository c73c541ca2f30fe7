// The listener of a pass that shows nothing of its progress: the answers' passes, and the
// searches of a list of queries. (A header of its own: where the reader's code sees it, the
// compiler guesses the listener in its calls and adds the guess's code, 600 bytes.)
#ifndef NORV_PLACESTORE_SILENT_LISTENER_H_
#define NORV_PLACESTORE_SILENT_LISTENER_H_

#include <cstdint>

#include "placestore/place_reader.h"

namespace norv {

class SilentListener final : public BlockListener {
 public:
  void BlockEntered(uint16_t) override {}
};

}  // namespace norv

#endif  // NORV_PLACESTORE_SILENT_LISTENER_H_
