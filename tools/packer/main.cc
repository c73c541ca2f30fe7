// norv-packer PLACES.csv SOURCE.cc HEADER.h
//
// Packs the place list into the program's place data and writes it as C++ source: the header
// with the data's sizes, the source with the blocks and the fragment table. Prints the packed
// size. Any fault in the list ends it with a message and exit code 1, which stops the build.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packer/place_list.h"
#include "tools/packer/place_packer.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: norv-packer PLACES.csv SOURCE.cc HEADER.h");
  const char* csvPath = argv[1];
  std::string csv;
  if (!ReadFile(csvPath, csv)) return Fail(std::string("cannot read ") + csvPath);

  std::vector<norv::packer::Place> places;
  std::string error = norv::packer::ParsePlaceCsv(csv, places);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);
  norv::packer::PackedPlaces packed;
  error = norv::packer::PackPlaces(places, {}, packed);
  if (!error.empty()) return Fail(std::string(csvPath) + ": " + error);

  std::string origin = "data/" + std::string(FileName(csvPath));
  if (!WriteFile(argv[3], norv::packer::CompiledPlacesHeader(packed, origin)) ||
      !WriteFile(argv[2], norv::packer::CompiledPlacesSource(packed, origin,
                                                             "placestore/compiled_places.h")))
    return Fail("cannot write the generated source");
  std::printf(
      "norv-packer: %d places packed into %zu bytes (blocks of %u, %u and %u), %d of %d "
      "fragments used\n",
      packed.placeCount, packed.stream.size(), packed.blockSize, packed.blockSize,
      packed.lastBlockSize, packed.fragmentsUsed, norv::FragmentCount);
  return 0;
}
