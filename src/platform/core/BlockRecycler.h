#pragma once
// Small blocks of memory kept for reuse once freed, so objects that come and go many times a
// second (routine frames and the tasks that run them) take a block freed earlier instead of asking
// the heap again, and a steady frame allocates nothing. Blocks fall in size classes of 64 bytes up
// to 4 KiB; a larger request goes to the heap as usual. Each thread keeps its own free lists; a
// block freed on another thread than the one that took it joins the freeing thread's lists, and a
// thread's lists go back to the heap when it ends. Blocks are aligned as operator new aligns.
//
// Under AddressSanitizer every request goes to the heap, so a use after free is still caught.
#include <cstddef>
#include <new>

namespace Engine::BlockRecycler {

// The largest request served from the free lists, in bytes.
inline constexpr std::size_t kLargestRecycled = 4096;

// A block of at least `size` bytes; throws std::bad_alloc when the heap has none.
void* Take(std::size_t size);
// Returns a block from Take; `size` must be the size it was taken with.
void Give(void* block, std::size_t size) noexcept;

// A standard allocator over Take and Give, for std::allocate_shared and containers.
template <class T>
struct Allocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "recycled blocks have operator new's alignment");
  using value_type = T;

  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Engine::BlockRecycler
