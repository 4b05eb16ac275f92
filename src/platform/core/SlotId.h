#pragma once
// Handles to the slots of a table that reuses its slots (bodies, joints, navigation agents): the
// slot's index and its generation when the handle was made. Freeing a slot bumps its generation,
// so a handle kept after its object was removed resolves to nothing instead of to the slot's next
// occupant. Generations are 32-bit and free slots are reused oldest first, so a stale handle could
// name a live object again only after about four billion reuses of its one slot, each of which
// waits until every other free slot has been used: never, in practice, however fast grenades and
// pick-ups churn.
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

template <class Tag>
struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a slot: a default handle is empty
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(SlotId, SlotId) = default;
};

// The generations and the free list of one such table; the table keeps its own slot objects at
// the same indices.
class SlotAllocator {
 public:
  struct Slot {
    std::uint32_t index;
    std::uint32_t generation;
  };

  // The oldest free slot, or a new one at index Size() - 1 (the table then adds its object).
  // Empty (generation 0) when `maxSlots` slots are in use already.
  Slot Acquire(std::uint32_t maxSlots = std::numeric_limits<std::uint32_t>::max());
  // Frees `index`; handles made for its current occupant go stale.
  void Release(std::uint32_t index);
  // Whether a handle's generation is that of the slot's current occupant. A freed slot's stored
  // generation belongs to its next occupant, so the table checks its own "in use" flag as well.
  bool Matches(std::uint32_t index, std::uint32_t generation) const {
    return generation != 0 && index < generations_.size() && generations_[index] == generation;
  }
  std::size_t Size() const { return generations_.size(); }

 private:
  void PushFree(std::uint32_t index);

  std::vector<std::uint32_t> generations_;
  // Free indices as a ring buffer: first in, first out, and no allocation once it has grown to
  // the largest number of free slots seen.
  std::vector<std::uint32_t> free_;
  std::size_t freeHead_ = 0;
  std::size_t freeCount_ = 0;
};

}  // namespace Engine
