#include "platform/core/BlockRecycler.h"

#include <array>
#include <utility>

namespace Engine::BlockRecycler {

#if defined(__SANITIZE_ADDRESS__)

void* Take(std::size_t size) { return ::operator new(size); }
void Give(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = kLargestRecycled / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so a block freed while the thread's other thread-locals are being
// destroyed (a routine owned by one of them) still finds its list, or `closed` telling it to go
// straight back to the heap.
struct FreeLists {
  std::array<FreeBlock*, kClasses> heads;
  bool closed;
};
thread_local FreeLists t_lists{};

// Hands the thread's kept blocks back to the heap when the thread ends.
struct Drain {
  ~Drain() {
    t_lists.closed = true;
    for (FreeBlock*& head : t_lists.heads) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
  }
};

FreeLists& Lists() {
  thread_local Drain drain;  // constructed on the thread's first use, so its end drains
  (void)drain;
  return t_lists;
}

// The class of a request of `size` bytes (0 for 1 to 64 bytes), kClasses or more when too large.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* Take(std::size_t size) {
  const std::size_t kind = ClassOf(size);
  if (kind >= kClasses) return ::operator new(size);
  FreeLists& lists = Lists();
  if (FreeBlock* block = lists.heads[kind]) {
    lists.heads[kind] = block->next;
    return block;
  }
  return ::operator new((kind + 1) * kGrain);
}

void Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t kind = ClassOf(size);
  FreeLists& lists = Lists();
  if (kind >= kClasses || lists.closed) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = lists.heads[kind];
  lists.heads[kind] = freed;
}

#endif

}  // namespace Engine::BlockRecycler
