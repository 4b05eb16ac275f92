#pragma once
// A curve of keys (time, value), evaluated by straight lines between neighbouring keys and held
// flat before the first and after the last. An empty curve reads 0.
#include <vector>

#include "weapons/WeaponPresets.h"

struct Curve {
  std::vector<CurveKey> keys;  // sorted by time

  float Evaluate(float time) const;
  // A curve from 0 at time 0 to 1 at time 1.
  static Curve Linear01() { return Curve{{{0.0f, 0.0f}, {1.0f, 1.0f}}}; }
};
