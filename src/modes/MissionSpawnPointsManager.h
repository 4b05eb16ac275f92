#pragma once
// The bot spawn points of the missions on this map (one component per battle scene): a container
// of points per mission number. Start points get a bot when the mission begins; threshold points
// get one each, once, when the living bots fall below their threshold after the first wave.
#include <map>
#include <vector>

#include "maps/MapData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Source::Scripts::Modes {

struct MissionSpawnPoint {
  Source::Scripts::Maps::MissionSpawnPointData data;
  bool done = false;  // a threshold point that has had its bot

  bool IsStartPoint() const { return !data.isThreshold; }
};

class MissionSpawnPointsManager : public Engine::Component {
 public:
  // Copies the map's containers.
  void Init(const Source::Scripts::Maps::MapData& map);
  // Chooses the container of `missionIndex` and follows the living-bot count through
  // `aliveCounterChanged` (count, onStart). False, with nothing chosen, when the map has no
  // container for that mission.
  bool Init(Engine::Event<int, bool>& aliveCounterChanged, int missionIndex);

  // The chosen mission's points (start points and threshold points), empty before Init.
  const std::vector<MissionSpawnPoint>& CurrentContainer() const;
  // Raised once per threshold point whose threshold the living count fell below.
  Engine::Event<const MissionSpawnPoint&> LessIsLeft;

  std::map<int, std::vector<MissionSpawnPoint>> SpawnPointsContainers;

 private:
  void OnAliveCounterChanged(int count, bool onStart);

  std::vector<MissionSpawnPoint>* current_ = nullptr;
  Engine::Subscription aliveCounter_;
};

}  // namespace Source::Scripts::Modes
