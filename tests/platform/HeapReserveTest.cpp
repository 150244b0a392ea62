#include "HeapReserve.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

size_t FreeHeld() { return mallinfo2().fordblks; }
size_t HeapSize() { return mallinfo2().arena; }

// Memory made ready stays with the process as free memory, whatever is freed meanwhile,
// and the allocations that follow are cut from it instead of growing the heap.
TEST(HeapReserveTest, MemoryMadeReadyServesTheAllocationsThatFollow) {
  if (!HeapReserve::HeapIsGlibcs()) GTEST_SKIP() << "the allocator is a sanitizer's, not glibc's";
  // Small blocks freed below the span, as a program has them, must not stand in for the
  // block that keeps the heap from shrinking.
  std::vector<void*> scattered;
  for (int i = 0; i < 300; ++i) scattered.push_back(std::malloc(4096));
  for (size_t i = 0; i < scattered.size(); i += 2) std::free(scattered[i]);

  constexpr size_t kBytes = size_t(48) << 20;
  const size_t added = HeapReserve::Prepare(kBytes);
  ASSERT_GT(added, 0u);
  EXPECT_GE(FreeHeld(), kBytes);
  // Enough is free now: nothing more is added.
  EXPECT_EQ(HeapReserve::Prepare(kBytes), 0u);

  // A block freed after it does not give the span back to the system.
  void* passing = std::malloc(size_t(1) << 20);
  std::memset(passing, 1, size_t(1) << 20);
  std::free(passing);
  EXPECT_GE(FreeHeld(), kBytes);

  // 40 MB in small objects, as a diagram is built: the heap does not grow for them.
  const size_t heap = HeapSize();
  std::vector<void*> objects;
  for (size_t taken = 0; taken < (size_t(40) << 20); taken += 600) {
    objects.push_back(std::malloc(600));
    std::memset(objects.back(), 7, 600);
  }
  EXPECT_EQ(HeapSize(), heap);
  for (void* p : objects) std::free(p);
  for (size_t i = 1; i < scattered.size(); i += 2) std::free(scattered[i]);
}

TEST(HeapReserveTest, LittleIsNotWorthASpan) { EXPECT_EQ(HeapReserve::Prepare(size_t(1) << 20), 0u); }

}  // namespace
