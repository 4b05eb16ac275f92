/*
 * Hands out slot indices with a generation each, taking freed indices from a ring buffer before it
 * appends new ones. Release bumps the stored generation before it queues the index, so Acquire can
 * return the stored value as it stands.
 */
#include "platform/core/SlotId.h"

namespace Engine {

SlotAllocator::Slot SlotAllocator::Acquire(std::uint32_t maxSlots) {
  if (freeCount_ > 0) {
    const std::uint32_t index = free_[freeHead_];
    freeHead_ = (freeHead_ + 1) % free_.size();
    --freeCount_;
    return {index, generations_[index]};
  }
  if (generations_.size() >= maxSlots) return {0, 0};
  generations_.push_back(1);
  return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
}

void SlotAllocator::Release(std::uint32_t index) {
  std::uint32_t& generation = generations_[index];
  // The maximum wraps to 1 and skips 0, which marks an empty handle.
  generation = generation == std::numeric_limits<std::uint32_t>::max() ? 1 : generation + 1;
  PushFree(index);
}

void SlotAllocator::PushFree(std::uint32_t index) {
  if (freeCount_ == free_.size()) {
    // Unroll the ring into a larger buffer, oldest first.
    std::vector<std::uint32_t> grown(free_.empty() ? 16 : free_.size() * 2);
    for (std::size_t i = 0; i < freeCount_; ++i) grown[i] = free_[(freeHead_ + i) % free_.size()];
    free_ = std::move(grown);
    freeHead_ = 0;
  }
  free_[(freeHead_ + freeCount_) % free_.size()] = index;
  ++freeCount_;
}

}  // namespace Engine
