#include "HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KESTROVA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTROVA_OWN_ALLOCATOR 1
#endif
#endif

namespace HeapReserve {

namespace {

constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
// Less than this is not worth a span of its own.
constexpr size_t kLeast = size_t(8) << 20;
// The default of glibc's M_MMAP_MAX.
constexpr int kDefaultMmapMax = 65536;
// The block that keeps the heap from shrinking back over the span.
constexpr size_t kFence = 4096;

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// The fences made so far: kept reachable for the life of the process, so that a leak
// checker does not take them for lost memory.
std::vector<void*>& Fences() {
  static auto* fences = new std::vector<void*>();
  return *fences;
}

}  // namespace

bool HeapIsGlibcs() {
#ifdef KESTROVA_OWN_ALLOCATOR
  return false;
#else
  return true;
#endif
}

size_t Prepare(size_t bytes) {
  // An allocator of its own (a sanitizer's) neither keeps nor cuts from glibc's heap.
  if (!HeapIsGlibcs()) return 0;
  const std::lock_guard<std::mutex> guard(Lock());
  // What the process holds free already is used first.
  const struct mallinfo2 info = mallinfo2();
  if (info.fordblks >= bytes) return 0;
  const size_t wanted = bytes - info.fordblks;
  if (wanted < kLeast) return 0;
  // One block from the heap itself (not a mapping of its own, which would go back to the
  // system when freed), then a small one after it, so that the heap cannot shrink back
  // over the block once it is freed: the block stays as free memory that the following
  // allocations are cut from. A small block may come from memory freed below the block:
  // such ones are kept aside until one comes from above it.
  mallopt(M_MMAP_MAX, 0);
  void* block = std::malloc(wanted);
  mallopt(M_MMAP_MAX, kDefaultMmapMax);
  if (!block) return 0;
  void* fence = nullptr;
  std::vector<void*> below;
  for (int tries = 0; tries < 256 && !fence; ++tries) {
    void* small = std::malloc(kFence);
    if (!small) break;
    if (reinterpret_cast<uintptr_t>(small) > reinterpret_cast<uintptr_t>(block)) fence = small;
    else below.push_back(small);
  }
  for (void* small : below) std::free(small);
  if (!fence) {
    std::free(block);
    return 0;
  }
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + wanted) & ~(kHugePage - 1);
  // Advice only: a kernel without huge pages gives the same memory in small pages.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(block);
  // The fence stays for the life of the process.
  Fences().push_back(fence);
  return wanted;
}

}  // namespace HeapReserve
