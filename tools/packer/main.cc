// norv-packer PLACES.csv DATA-SOURCE.txt SOURCE.cc HEADER.h
// norv-packer --receivers RECEIVERS.csv SOURCE.cc HEADER.h
//
// Packs the place list into the program's place data and writes it as C++ source: the header
// with the data's sizes, its place count and where it comes from (the one line of
// DATA-SOURCE.txt), the source with the blocks and the fragment table. Prints the packed
// size. With --receivers it packs the list of large-volume receivers (same format and rules) in
// blocks as small as the list allows, into CompiledReceiverData(). Any fault in the list ends
// it with a message and exit code 1, which stops the build.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packer/data_source.h"
#include "tools/packer/place_list.h"
#include "tools/packer/place_packer.h"
#include "tools/packer/receivers_writer.h"
#include "tools/packer/source_writer.h"

namespace {

bool ReadFile(const char* path, std::string& text) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool WriteFile(const char* path, std::string_view text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

std::string_view FileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "norv-packer: %s\n", message.c_str());
  return 1;
}

// The receivers: a second, small table, in blocks of the smallest size that holds it.
int PackReceivers(const char* csvPath, const char* outSource, const char* outHeader) {
  std::string csv;
  if (!ReadFile(csvPath, csv)) return Fail(std::string("cannot read ") + csvPath);
  std::vector<norv::packer::Place> receivers;
  std::string error = norv::packer::ParsePlaceCsv(csv, receivers);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);
  norv::packer::PackedPlaces packed;
  norv::packer::PackOptions options;
  options.blockSize = 0;
  error = norv::packer::PackPlaces(receivers, options, packed);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);
  std::string origin = "data/" + std::string(FileName(csvPath));
  if (!WriteFile(outHeader, norv::packer::CompiledReceiversHeader(packed, origin)) ||
      !WriteFile(outSource, norv::packer::CompiledReceiversSource(
                                packed, origin, "placestore/compiled_receivers.h")))
    return Fail("cannot write the generated source");
  std::printf("norv-packer: %d large-volume receivers packed into %zu bytes\n", packed.placeCount,
              packed.stream.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--receivers")
    return PackReceivers(argv[2], argv[3], argv[4]);
  if (argc != 5) return Fail("usage: norv-packer PLACES.csv DATA-SOURCE.txt SOURCE.cc HEADER.h");
  const char* csvPath = argv[1];
  const char* sourcePath = argv[2];
  const char* outSource = argv[3];
  const char* outHeader = argv[4];
  std::string csv;
  if (!ReadFile(csvPath, csv)) return Fail(std::string("cannot read ") + csvPath);
  std::string sourceText, dataSource;
  if (!ReadFile(sourcePath, sourceText)) return Fail(std::string("cannot read ") + sourcePath);
  std::string error = norv::packer::ParseDataSource(sourceText, dataSource);
  if (!error.empty()) return Fail(std::string(sourcePath) + ": " + error);

  std::vector<norv::packer::Place> places;
  error = norv::packer::ParsePlaceCsv(csv, places);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);
  norv::packer::PackedPlaces packed;
  error = norv::packer::PackPlaces(places, {}, packed);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);

  std::string origin = "data/" + std::string(FileName(csvPath));
  if (!WriteFile(outHeader, norv::packer::CompiledPlacesHeader(packed, origin, dataSource)) ||
      !WriteFile(outSource, norv::packer::CompiledPlacesSource(packed, origin,
                                                               "placestore/compiled_places.h")))
    return Fail("cannot write the generated source");
  std::printf(
      "norv-packer: %d places packed into %zu bytes (blocks of %u, %u and %u), %d of %d "
      "fragments used\n",
      packed.placeCount, packed.stream.size(), packed.blockSize, packed.blockSize,
      packed.lastBlockSize, packed.fragmentsUsed, norv::FragmentCount);
  return 0;
}
