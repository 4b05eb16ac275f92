/*
 * Holds the missions' spawn points and decides when threshold points call for a bot. Loading the
 * map comes first, then choosing a mission, which subscribes to the living count; each later
 * change is compared with the points not yet used.
 */
#include "modes/MissionSpawnPointsManager.h"

namespace Source::Scripts::Modes {
namespace {
// Lets CurrentContainer return a reference even when no mission is chosen.
const std::vector<MissionSpawnPoint> kNoPoints;
}

void MissionSpawnPointsManager::Init(const Source::Scripts::Maps::MapData& map) {
  aliveCounter_.Reset();
  // Points into the map cleared next, so it must be dropped first.
  current_ = nullptr;
  SpawnPointsContainers.clear();
  for (const auto& [mission, container] : map.missionContainers) {
    auto& points = SpawnPointsContainers[mission];
    for (const auto& point : container.spawnPoints) points.push_back({point});
  }
}

bool MissionSpawnPointsManager::Init(Engine::Event<int, bool>& aliveCounterChanged, int missionIndex) {
  aliveCounter_.Reset();
  current_ = nullptr;
  const auto it = SpawnPointsContainers.find(missionIndex);
  if (it == SpawnPointsContainers.end()) return false;
  current_ = &it->second;
  // Choosing a mission again makes its threshold points usable again.
  for (MissionSpawnPoint& point : *current_) point.done = false;
  aliveCounter_ = aliveCounterChanged.Subscribe([this](int count, bool onStart) { OnAliveCounterChanged(count, onStart); });
  return true;
}

const std::vector<MissionSpawnPoint>& MissionSpawnPointsManager::CurrentContainer() const {
  return current_ ? *current_ : kNoPoints;
}

void MissionSpawnPointsManager::OnAliveCounterChanged(int count, bool onStart) {
  // The first wave counts up from 1, which would fire thresholds before the wave is complete.
  if (onStart || !current_) return;
  // By index and marked before raising: a handler spawns a bot, which changes the count again and
  // comes back here before this loop has finished.
  for (std::size_t i = 0; i < current_->size(); ++i) {
    MissionSpawnPoint& point = (*current_)[i];
    // Threshold 3 fires at 2, not at 3. The count is this call's own, so two such points both fire
    // on a drop to 2.
    if (point.IsStartPoint() || point.done || point.data.threshold <= count) continue;
    point.done = true;
    LessIsLeft.Raise(point);
  }
}

}  // namespace Source::Scripts::Modes
