// The static program's heap (static_heap.h). glibc's malloc.o carries malloc_stats and
// malloc_info, which print with fprintf; in a static link they draw in the object with its
// arenas and tunables: 35 KB of the program, measured on x86-64 (the binary with glibc's
// allocator and with this one), for a program that allocates about 73 KB in two blocks.
//
// The blocks are cut from a region in the program's zero-filled data first (no system call,
// and no page touched before it is used), then from regions mapped from the system. Each block
// has a header just before it: its size, and where the region's free space began before it,
// so that the last block can be taken back.
#include "driver/static_heap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace norv::static_heap {
namespace {

struct Header {
  std::size_t size;
  char* freeBefore;  // where the free space began when the block was cut
};
constexpr std::size_t MinAlignment = 16;
static_assert(sizeof(Header) <= MinAlignment);

// The first region: enough for everything a run allocates, with room to spare.
constexpr std::size_t FirstRegionSize = 256 * 1024;
// Mapped regions are at least this large, so that the system is asked rarely.
constexpr std::size_t MappedRegionSize = 1024 * 1024;

alignas(4096) char firstRegion[FirstRegionSize];
char* freeAt = firstRegion;
char* regionEnd = firstRegion + FirstRegionSize;
void* lastBlock = nullptr;

Header& HeaderOf(const void* block) {
  return *reinterpret_cast<Header*>(static_cast<char*>(const_cast<void*>(block)) - sizeof(Header));
}

// Where a block of `size` bytes aligned to `alignment` starts in the free space from `from`
// to `end`, or nullptr when it does not fit.
char* Place(char* from, char* end, std::size_t size, std::size_t alignment) {
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from) + sizeof(Header);
  const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
  const std::uintptr_t limit = reinterpret_cast<std::uintptr_t>(end);
  if (aligned < start || aligned > limit || limit - aligned < size) return nullptr;
  return reinterpret_cast<char*>(aligned);
}

// A new region from the system with room for the block; false when there is none.
bool MapRegion(std::size_t size, std::size_t alignment) {
  const std::size_t room = sizeof(Header) + alignment + size;
  if (room < size) return false;
  const std::size_t length = room > MappedRegionSize ? room : MappedRegionSize;
  void* region = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return false;
  freeAt = static_cast<char*>(region);
  regionEnd = freeAt + length;
  lastBlock = nullptr;  // the block before lies in another region
  return true;
}

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
  if (alignment < MinAlignment) alignment = MinAlignment;
  char* block = Place(freeAt, regionEnd, size, alignment);
  if (block == nullptr) {
    if (!MapRegion(size, alignment)) return nullptr;
    block = Place(freeAt, regionEnd, size, alignment);
    if (block == nullptr) return nullptr;
  }
  HeaderOf(block) = {size, freeAt};
  freeAt = block + size;
  lastBlock = block;
  return block;
}

void Release(void* block) {
  if (block == nullptr || block != lastBlock) return;
  freeAt = HeaderOf(block).freeBefore;
  lastBlock = nullptr;
}

void* Resize(void* block, std::size_t size) {
  if (block == nullptr) return Allocate(size, MinAlignment);
  Header& header = HeaderOf(block);
  char* const start = static_cast<char*>(block);
  if (block == lastBlock && std::size_t(regionEnd - start) >= size) {
    header.size = size;
    freeAt = start + size;
    return block;
  }
  if (size <= header.size) {
    header.size = size;
    return block;
  }
  void* grown = Allocate(size, MinAlignment);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, header.size);
  return grown;
}

std::size_t BlockSize(const void* block) {
  return HeaderOf(block).size;
}

}  // namespace norv::static_heap
