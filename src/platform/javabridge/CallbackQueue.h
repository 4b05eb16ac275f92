#pragma once
// Hands work from other threads to the game's main thread. A Java runtime receives plug-in
// callbacks on the platform's own threads; it posts them here, and the frame loop runs them at the
// start of the next frame (JavaCallbackPump), so listeners only ever run on the main thread.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/FrameLoop.h"

namespace Engine::Java {

class CallbackQueue {
 public:
  static CallbackQueue& Instance();

  // Any thread.
  void Post(std::function<void()> work);
  // Main thread: runs everything posted so far, in order. Work posted while running waits for the
  // next call.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

// Drains the queue at the start of every frame.
class JavaCallbackPump final : public FrameSystem {
 public:
  void BeginFrame() override { CallbackQueue::Instance().Drain(); }
};

}  // namespace Engine::Java
