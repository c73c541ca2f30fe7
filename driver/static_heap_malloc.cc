// The C library's allocation functions, on the static program's heap (static_heap.h), for the
// static link on Linux only (driver/CMakeLists.txt). glibc lets a program replace its
// allocator in a static link when the program defines all of these; should some piece of
// the C library need another function of glibc's malloc.o, that object would come back into
// the link with its own malloc, and the link would fail on the double definition rather than
// mix two heaps.
#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "driver/static_heap.h"

namespace {

constexpr std::size_t PageSize = 4096;

void* AllocateOrFail(std::size_t size, std::size_t alignment) {
  void* block = norv::static_heap::Allocate(size, alignment);
  if (block == nullptr) errno = ENOMEM;
  return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  return AllocateOrFail(size, 16);
}

void free(void* block) noexcept {
  norv::static_heap::Release(block);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  void* block = AllocateOrFail(bytes, 16);
  if (block != nullptr) std::memset(block, 0, bytes);
  return block;
}

void* realloc(void* block, std::size_t size) noexcept {
  void* resized = norv::static_heap::Resize(block, size);
  if (resized == nullptr) errno = ENOMEM;
  return resized;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  void* block = norv::static_heap::Allocate(size, alignment);
  if (block == nullptr)
    errno = (alignment & (alignment - 1)) != 0 || alignment == 0 ? EINVAL : ENOMEM;
  return block;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return aligned_alloc(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  void* block = norv::static_heap::Allocate(size, alignment);
  if (block == nullptr) return ENOMEM;
  *result = block;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  return AllocateOrFail(size, PageSize);
}

void* pvalloc(std::size_t size) noexcept {
  if (size > SIZE_MAX - PageSize) {
    errno = ENOMEM;
    return nullptr;
  }
  return AllocateOrFail((size + PageSize - 1) & ~(PageSize - 1), PageSize);
}

std::size_t malloc_usable_size(void* block) noexcept {
  return block == nullptr ? 0 : norv::static_heap::BlockSize(block);
}

}  // extern "C"
