#include "driver/usage.h"

namespace norv {

void WriteUsage(Console& console) {
  for (std::string_view line : UsageText) {
    console.WriteText(line);
    console.NewLine();
  }
}

}  // namespace norv
