#pragma once
// Calls an action at most once per interval, from its owner's Update. A long frame calls it once,
// not once per interval it spanned.
#include <functional>

namespace Source::Scripts::Managers {

class UpdateManager {
 public:
  UpdateManager(std::function<void()> onUpdate, float interval)
      : onUpdate_(std::move(onUpdate)), interval_(interval) {}
  // Advances by this frame's duration.
  void Update();

 private:
  std::function<void()> onUpdate_;
  float interval_;
  float timer_ = 0.0f;
};

}  // namespace Source::Scripts::Managers
