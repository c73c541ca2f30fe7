// norv: look up Australian places by name or postcode.
#include "console/adapter_probe.h"
#include "console/start_console.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  std::unique_ptr<norv::Console> console = norv::StartConsole();
  norv::ProbeAdapter(*console);
  return norv::RunNorv({argv + 1, size_t(argc > 0 ? argc - 1 : 0)}, *console);
}
