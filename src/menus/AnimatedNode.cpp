/*
 * Turns layout passes into one animation tick per frame; a gap in the frame numbers, as 7 then 10,
 * counts as reappearing.
 */
#include "menus/AnimatedNode.h"

#include "platform/core/Time.h"

namespace Source::Scripts::UI {

void AnimatedNode::BeforeLayout() {
  const std::int64_t frame = Engine::Time::FrameCount();
  if (frame == lastFrame_) return;
  const bool appeared = frame != lastFrame_ + 1;
  lastFrame_ = frame;
  if (appeared) OnAppear();
  Tick(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

}  // namespace Source::Scripts::UI
