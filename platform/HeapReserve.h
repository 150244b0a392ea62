#pragma once
// Memory made ready ahead of a large piece of work (a diagram read): the heap of the
// calling thread's arena grows at once by what the work is expected to take, and the
// kernel is asked to back that span with huge pages. Building a diagram allocates tens
// of megabytes in small objects; taken from fresh memory page by page, each 4 KiB page
// costs a fault of its own, which on a virtual machine costs as much as the reading.
// With the span ready the same memory comes in a few faults of 2 MiB.
//
// Nothing changes what the work computes: the objects are the same, only where their
// memory comes from. Memory already free in the process counts towards the amount.
#include <cstddef>

namespace HeapReserve {

// Makes at least `bytes` ready for the calling thread's allocations. Returns the bytes
// added (0 when enough was free already or the system refused).
size_t Prepare(size_t bytes);

// Whether allocations come from glibc's heap (not a sanitizer's allocator of its own):
// only there is memory made ready.
bool HeapIsGlibcs();

}  // namespace HeapReserve
