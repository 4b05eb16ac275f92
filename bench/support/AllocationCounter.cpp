#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replaced global new/delete pair malloc and free on purpose; GCC cannot see they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Per thread, so the work of background threads (a web worker) does not count against a frame.
thread_local long t_allocations = 0;

}  // namespace

// Defined in the same file as the counter, so a program that reads the count links these too.
void* operator new(std::size_t size) {
  ++t_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Bench {

long AllocationCount() { return t_allocations; }

}  // namespace Bench
