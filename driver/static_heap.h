// The heap of the static program: one region that blocks are cut from in order, for a process
// that allocates next to nothing (the C++ runtime's reserve for exceptions as it starts, a
// stdio buffer, an exception in flight) and then ends. static_heap_malloc.cc puts it under
// the C library's names, so that glibc's allocator, and the printf it links in for its
// statistics, stay out of the program (static_heap.cc says how much that is).
//
// Blocks are aligned to 16 bytes at least. The block given out last is taken back when it is
// released or resized, so that allocating and releasing one block after another keeps the
// heap where it was; any other block is kept until the process ends. One thread only.
#ifndef NORV_DRIVER_STATIC_HEAP_H_
#define NORV_DRIVER_STATIC_HEAP_H_

#include <cstddef>

namespace norv::static_heap {

// A block of `size` bytes aligned to `alignment` (a power of two; smaller than 16 counts as
// 16), or nullptr when the system gives no more memory or the alignment is not a power of two.
void* Allocate(std::size_t size, std::size_t alignment);

// Gives the block back (nullptr: nothing). Only the block given out last is reused.
void Release(void* block);

// The block with room for `size` bytes, its first bytes kept: the same block when it is the
// last one or large enough already, a new one otherwise (nullptr, and `block` left as it was,
// when there is no memory). A null `block` allocates.
void* Resize(void* block, std::size_t size);

// The number of bytes the block was allocated or resized with.
std::size_t BlockSize(const void* block);

}  // namespace norv::static_heap

#endif  // NORV_DRIVER_STATIC_HEAP_H_
