#pragma once
// The arithmetic of a blast, on its own so it can be checked by itself.
#include <algorithm>
#include <cmath>

namespace Weapons {

// A body whose position lies at most `radius` from the centre is reached (the edge included).
inline bool InBlast(float distanceSq, float radius) { return distanceSq <= radius * radius; }

// What a player-like body takes `distance` units from the centre: linear fall-off to nothing at
// the edge, cut to a whole number and kept within 0 … the whole centre damage.
inline int PlayerBlastDamage(float damage, float radius, float distance) {
  if (!(radius > 0.0f)) return 0;
  const float whole = std::trunc(damage);
  return static_cast<int>(std::clamp(std::trunc(damage * (radius - distance) / radius), 0.0f, std::max(whole, 0.0f)));
}

// A bot anywhere within the radius takes the whole centre damage, cut to a whole number.
inline int BotBlastDamage(float damage) { return static_cast<int>(std::max(std::trunc(damage), 0.0f)); }

}  // namespace Weapons
