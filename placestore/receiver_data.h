// The large-volume receivers: single organisations (a university, a bank, a government office)
// with a postcode of their own. They are no places, so no ordinary search lists them; the
// driver searches them only when nothing else answers. They are stored as a second, small set
// of place data in the format of place_data.h, read by the same reader.
#ifndef NORV_PLACESTORE_RECEIVER_DATA_H_
#define NORV_PLACESTORE_RECEIVER_DATA_H_

#include "placestore/place_data.h"

namespace norv {

// Generated at build time from data/receivers.csv.
const PlaceData& CompiledReceiverData();

}  // namespace norv

#endif  // NORV_PLACESTORE_RECEIVER_DATA_H_
