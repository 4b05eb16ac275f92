/*
 * Time past the interval is dropped: 0.3 s frames with a 0.5 s interval call the action every 0.6
 * s.
 */
#include "framework/UpdateManager.h"

#include "platform/core/Time.h"

namespace Source::Scripts::Managers {

void UpdateManager::Update() {
  timer_ += Engine::Time::DeltaTime();
  if (timer_ >= interval_) {
    timer_ = 0.0f;
    if (onUpdate_) onUpdate_();
  }
}

}  // namespace Source::Scripts::Managers
