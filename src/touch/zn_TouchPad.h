#pragma once
// The look pad of the phone HUD: each frame, the movement in pixels of the finger that steers the
// view (one that did not start on a button). The look step reads it scaled by its sensitivity and
// the frame time; the values are cleared at round end and at the local player's death, so a dead
// player's view does not keep turning.
#include "controls/LookSources.h"
#include "platform/core/Event.h"

class zn_TouchPad : public zn_TouchLookPad {
 public:
  float Horizontal = 0;  // pixels during the last frame
  float Vertical = 0;
  int m_TouchID = -1;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  Engine::Vector2 GetInput(float sensitivity) const override;
  void Reset();

 private:
  Engine::Subscription roundEnd_, death_;
};
