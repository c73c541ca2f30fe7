// The static program's heap: alignment, the reuse of the last block, resizing, and regions
// beyond the first.
#include "driver/static_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using norv::static_heap::Allocate;
using norv::static_heap::BlockSize;
using norv::static_heap::Release;
using norv::static_heap::Resize;

bool AlignedTo(const void* block, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

struct AlignmentCase {
  std::size_t size;
  std::size_t alignment;
  // The larger of 16 and the alignment asked for: 1 gives 16, 64 gives 64.
  std::size_t expected;  // the alignment the block has at least
};

// googletest finds this by the argument's type, so a failing case is shown as "40 bytes aligned to
// 64" instead of its raw bytes.
void PrintTo(const AlignmentCase& c, std::ostream* out) {
  *out << c.size << " bytes aligned to " << c.alignment;
}

class Alignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(Alignment, EveryBlockHasTheAlignmentAskedForAndAtLeast16) {
  const AlignmentCase c = GetParam();
  // A block of an odd size before it, so that the free space does not start aligned.
  void* before = Allocate(3, 1);
  void* block = Allocate(c.size, c.alignment);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AlignedTo(block, c.expected));
  EXPECT_EQ(BlockSize(block), c.size);
  std::memset(block, 0xA5, c.size);  // the whole block is the caller's
  // Read again after the fill: if writing exactly c.size bytes changed the recorded size, the
  // block would overlap the heap's own record.
  EXPECT_EQ(BlockSize(block), c.size) << "the header was overwritten";
  EXPECT_NE(before, block);
}

INSTANTIATE_TEST_SUITE_P(Blocks, Alignment,
                         testing::Values(AlignmentCase{0, 1, 16}, AlignmentCase{1, 1, 16},
                                         AlignmentCase{24, 8, 16}, AlignmentCase{100, 16, 16},
                                         AlignmentCase{40, 64, 64}, AlignmentCase{10, 4096, 4096},
                                         AlignmentCase{600000, 16, 16}),
                         [](const testing::TestParamInfo<AlignmentCase>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ: {40, 64} gives 40BytesAlignedTo64.
                           return std::to_string(info.param.size) + "BytesAlignedTo" +
                                  std::to_string(info.param.alignment);
                         });

TEST(StaticHeap, AnAlignmentThatIsNoPowerOfTwoGivesNoBlock) {
  EXPECT_EQ(Allocate(8, 0), nullptr);
  // 24 is 16 + 8, two bits set, and the 0 above has none; a power of two has exactly one.
  EXPECT_EQ(Allocate(8, 24), nullptr);
}

TEST(StaticHeap, TheLastBlockReleasedIsGivenOutAgain) {
  void* first = Allocate(100, 16);
  Release(first);
  // The size and alignment are the same and nothing was allocated in between, so the block must
  // start where the first did.
  EXPECT_EQ(Allocate(100, 16), first);
}

TEST(StaticHeap, ABlockThatIsNotTheLastIsKept) {
  void* kept = Allocate(32, 16);
  std::memset(kept, 'k', 32);
  void* last = Allocate(32, 16);
  Release(kept);  // not the last: its bytes stay where they are
  void* next = Allocate(32, 16);
  EXPECT_NE(next, kept);
  // Had the release made these bytes free, `next` or its header could lie over them.
  EXPECT_EQ(std::string(static_cast<char*>(kept), 32), std::string(32, 'k'));
  EXPECT_NE(next, last);
}

TEST(StaticHeap, ReleasingNothingChangesNothing) {
  void* block = Allocate(16, 16);
  Release(nullptr);
  void* next = Allocate(16, 16);
  // Had the null release taken back the last block, `next` would have the same address as `block`.
  EXPECT_GT(next, block);
}

TEST(StaticHeap, TheLastBlockGrowsInPlaceAndKeepsItsBytes) {
  char* block = static_cast<char*>(Allocate(8, 16));
  std::memcpy(block, "01234567", 8);
  char* grown = static_cast<char*>(Resize(block, 5000));
  EXPECT_EQ(grown, block);
  EXPECT_EQ(BlockSize(grown), 5000u);
  EXPECT_EQ(std::string(grown, 8), "01234567");
  // Grown in place, the free space is after its new end.
  char* next = static_cast<char*>(Allocate(1, 16));
  // An end still counted from the old 8 bytes would put this block inside the grown one.
  EXPECT_GE(next, grown + 5000);
}

TEST(StaticHeap, AnotherBlockMovesWhenItGrowsAndKeepsItsBytes) {
  char* block = static_cast<char*>(Allocate(8, 16));
  std::memcpy(block, "abcdefgh", 8);
  Allocate(8, 16);  // now `block` is not the last
  char* grown = static_cast<char*>(Resize(block, 64));
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, block);
  // Only the first 8 bytes are compared, since the other 56 were never written.
  EXPECT_EQ(std::string(grown, 8), "abcdefgh");
  EXPECT_EQ(BlockSize(grown), 64u);
}

TEST(StaticHeap, ABlockShrinksInPlace) {
  void* block = Allocate(64, 16);
  Allocate(8, 16);
  EXPECT_EQ(Resize(block, 10), block);
  EXPECT_EQ(BlockSize(block), 10u);
}

TEST(StaticHeap, ResizingNothingAllocates) {
  void* block = Resize(nullptr, 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(BlockSize(block), 20u);
}

TEST(StaticHeap, BlocksLargerThanARegionComeFromTheSystemWhole) {
  const std::size_t size = 3 * 1024 * 1024;
  char* block = static_cast<char*>(Allocate(size, 16));
  ASSERT_NE(block, nullptr);
  block[0] = 'a';
  // Writing the first and the last byte shows that both ends of the 3145728 bytes are usable.
  block[size - 1] = 'z';
  char* other = static_cast<char*>(Allocate(size, 16));
  ASSERT_NE(other, nullptr);
  // Either block may lie at the lower address, so both orders pass.
  EXPECT_TRUE(other + size <= block || block + size <= other) << "the blocks overlap";
  EXPECT_EQ(block[0], 'a');
  EXPECT_EQ(block[size - 1], 'z');
}

TEST(StaticHeap, ASizeNoRegionCanHoldGivesNoBlock) {
  // So close to the top that adding even 16 wraps round: the sum would be 7, which looks like a
  // small request that fits.
  EXPECT_EQ(Allocate(SIZE_MAX - 8, 16), nullptr);
  void* block = Allocate(8, 16);
  EXPECT_EQ(Resize(block, SIZE_MAX - 8), nullptr);
  EXPECT_EQ(BlockSize(block), 8u) << "a failed resize leaves the block as it was";
}

}  // namespace
