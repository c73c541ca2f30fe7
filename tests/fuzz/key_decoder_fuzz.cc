// Arbitrary terminal input through the key decoder: every byte sequence ends in whole key
// codes (an extended key's 0 always comes with its second code) and nothing left pending.
// The first input byte chooses after which bytes the Esc wait runs out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/terminal/key_decoder.h"

namespace {

void CheckWhole(const norv::DecodedKeys& keys) {
  if (keys.count < 0 || keys.count > 3) std::abort();
  for (int i = 0; i < keys.count; ++i) {
    if (keys.codes[i] == 0) {
      if (i + 1 >= keys.count) std::abort();  // a 0 without its second code
      ++i;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t expireMask = data[0];
  norv::KeyDecoder decoder;
  for (size_t i = 1; i < size; ++i) {
    CheckWhole(decoder.Feed(data[i]));
    if ((expireMask >> (i % 7)) & 1) CheckWhole(decoder.Expire());
  }
  CheckWhole(decoder.Expire());
  if (decoder.Pending()) std::abort();
  return 0;
}
