/*
 * Spells out postcodes from 10000 up, dividing off the last digit first.
 */
#include "placestore/code_text.h"

namespace norv {

CodeTextBuffer CodeTextOfFiveDigits(uint16_t postcode) {
  CodeTextBuffer text{{}, 5};
  for (int i = 4; i >= 0; --i, postcode /= 10) text.chars[i] = char('0' + postcode % 10);
  return text;
}

}  // namespace norv
