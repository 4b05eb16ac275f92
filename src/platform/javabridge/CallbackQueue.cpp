/*
 * Collects posted work under a mutex and runs it in batches outside that mutex.
 */
#include "platform/javabridge/CallbackQueue.h"

#include <utility>

namespace Engine::Java {

CallbackQueue& CallbackQueue::Instance() {
  static CallbackQueue queue;
  return queue;
}

void CallbackQueue::Post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void CallbackQueue::Drain() {
  {
    const std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    // Running unlocked lets work call Post without deadlocking on the non-recursive mutex.
    running_.swap(pending_);
  }
  for (auto& work : running_) work();
  running_.clear();
}

}  // namespace Engine::Java
