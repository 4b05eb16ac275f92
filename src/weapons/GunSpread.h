#pragma once
// The current spread of a gun and the range it moves in (the preset's range, narrowed while
// aiming). Growth and recovery are per frame, not per second.
#include <algorithm>

#include "platform/core/Math.h"
#include "weapons/WeaponPresets.h"

struct GunSpread {
  float spread = 0;
  Engine::Vector2 range{0.0f};  // current spread range

  // The floor of the spread: the range's lower end, halved while crouching.
  float BaseSpread(bool crouching) const { return crouching ? range.x * 0.5f : range.x; }

  void SetRange(const Engine::Vector2& defaultRange, bool aiming, float aimMultiplier) {
    range = aiming ? defaultRange * aimMultiplier : defaultRange;
  }

  void Update(bool firing, bool crouching, const SpreadPresent& preset) {
    if (firing) {
      spread += crouching ? preset.spreadPerSecond * 0.5f : preset.spreadPerSecond;
    } else {
      spread -= preset.decreaseSpreadPerSec;
    }
    spread = std::min(std::max(spread, BaseSpread(crouching)), range.y);
  }
};
