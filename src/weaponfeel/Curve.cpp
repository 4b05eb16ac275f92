/*
 * Finds the keys on either side of a time by binary search and blends their values.
 */
#include "weaponfeel/Curve.h"

#include <algorithm>

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave time strictly inside the keys, so both neighbours exist. Keys (0, 0)
  // and (2, 10) at 0.5 give 2.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const CurveKey& key) { return t < key.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  const float span = b.time - a.time;
  return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}
