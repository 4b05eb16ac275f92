#pragma once
// The weapon holder's own motions, played over those of the drawn weapon's model: after a sniper's
// shot ("Sniper") the hands roll the rifle in and dip it while they work the bolt, then bring it
// back. Sits on the weapon holder and turns it; the movement controller places it.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class zn_HeadAnimator : public Engine::Component {
 public:
  static constexpr std::string_view kSniper = "Sniper";

  void Start() override;
  void LateUpdate() override;

  // Plays `state` from its start over `length` seconds; states it does not know leave it at rest.
  void Play(std::string_view state, float length);
  bool Playing() const;

 private:
  Engine::Quaternion rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float start_ = -1e6f;
  float length_ = 0.0f;
};
