#pragma once
// The match of a battle scene: the offline room from the battle the menu chose, the match services
// (game manager, HUD hub and HUD, match clock, kill feed, object pools) and the player, spawned at
// the map's player points and spawned again there after each death.
#include <vector>

#include "match/MatchTypes.h"
#include "match/zn_ObjectPooling.h"

namespace Source::Scripts::Maps {
struct MapData;
struct SpawnPointData;
}  // namespace Source::Scripts::Maps

namespace Korvex {

// Names and prewarmed sizes of the match's effect pools; the weapons add their bullet pool. The
// sizes cover the most a ten-participant match was measured to have out at once (blood: about 45,
// one spray per pellet that hits, each shown for a second); beyond that the oldest spray is reused,
// which the eye does not miss, rather than anything being made during play.
struct PoolSetup {
  const char* name;
  const char* templatePath;
  int prewarm;
  WhenPoolDry whenDry;
};
inline constexpr PoolSetup kMatchPools[] = {
    {"blood", "Effects/Blood", 48, WhenPoolDry::ReuseOldest},
    {"explosionBlood", "Effects/ExplosionBlood", 4, WhenPoolDry::ReuseOldest},
};

// Builds the match into the current world, after the map's geometry.
void StartBattleMatch(const Source::Scripts::Maps::MapData& map);
// The points the player may spawn at in this map for the room's mode and mission.
std::vector<Source::Scripts::Maps::SpawnPointData> PlayerSpawnPoints(const Source::Scripts::Maps::MapData& map);

}  // namespace Korvex
