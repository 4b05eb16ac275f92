#pragma once
// A pulse that draws the eye to an element (an alert, a claimable reward): while playing, the
// element shrinks to `scaleFactor` of its size over `duration` seconds with an exponential ease-in
// and grows back, endlessly, in real time (it goes on while the game is paused). Stopping gives the
// element back the size it had when it first pulsed or was first stopped.
//
// The effect is an invisible child of the element it pulses, and scales that element's size, so
// the element must have a fixed size (equal anchors).
#include <optional>

#include "menus/AnimatedNode.h"

namespace Source::Scripts::UI {

class UIPulseEffectBase final : public AnimatedNode {
 public:
  explicit UIPulseEffectBase(bool playWhenShown = true);

  float duration = 0.5f;
  float scaleFactor = 0.9f;
  // Plays from the original size whenever the element comes into view; otherwise it stays as
  // Play/Stop left it.
  bool playWhenShown;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

 protected:
  void Tick(float gameSeconds, float realSeconds) override;
  void OnAppear() override;

 private:
  void RememberSize();

  std::optional<glm::vec2> originalSize_;
  float phase_ = 0.0f;  // seconds into the current shrink-and-grow cycle
  bool playing_ = false;
};

}  // namespace Source::Scripts::UI
