#pragma once
// A bounded single-producer single-consumer ring: the main thread pushes, the audio thread pops.
// No locks and no allocation after construction, so the audio callback never waits on the game.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Engine::Audio {

template <class T, std::size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  // Producer side. False when the ring is full (the consumer is not keeping up).
  bool Push(const T& value) {
    const std::uint64_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= Capacity) return false;
    slots_[head & (Capacity - 1)] = value;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  // Consumer side.
  bool Pop(T& out) {
    const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    out = slots_[tail & (Capacity - 1)];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Items ever pushed / ever popped: a pushed item numbered n (1-based) has been consumed once
  // Consumed() >= n.
  std::uint64_t Pushed() const { return head_.load(std::memory_order_acquire); }
  std::uint64_t Consumed() const { return tail_.load(std::memory_order_acquire); }

 private:
  std::array<T, Capacity> slots_{};
  alignas(64) std::atomic<std::uint64_t> head_{0};
  alignas(64) std::atomic<std::uint64_t> tail_{0};
};

}  // namespace Engine::Audio
