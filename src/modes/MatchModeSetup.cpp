#include "modes/MatchModeSetup.h"

#include "catalogue/GameData.h"
#include "match/BattleData.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "modes/MissionContent.h"
#include "modes/MissionSpawnPointsManager.h"
#include "modes/SpawnPointsManager.h"
#include "modes/zn_FreeForAll.h"
#include "modes/zn_Mission.h"
#include "modes/zn_TeamDeathMatch.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::Modes {
namespace {

using Source::Scripts::Maps::MapData;

bool SetUpMission(Engine::GameObject& services, const MapData& map, int mission) {
  const int missions = static_cast<int>(zn_GameData::InstanceOrDefaults().MissionsData.size());
  if (mission < 0 || mission >= missions) {
    FDebug::LogError("[MatchModeSetup] mission {0} is not in the mission table ({1} missions)", mission, missions);
    return false;
  }
  if (const std::string problem = MissionProblem(map, mission); !problem.empty()) {
    FDebug::LogError("[MatchModeSetup] {0}: {1}", map.name, problem);
    return false;
  }
  services.AddComponent<MissionSpawnPointsManager>().Init(map);
  return services.AddComponent<zn_Mission>().IsRegistered();
}

}  // namespace

SpawnPointsManager* SetUpMatchMode(Engine::GameObject& services, const MapData& map) {
  auto& spawnPoints = services.AddComponent<SpawnPointsManager>();
  spawnPoints.Init(map);
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->SpawnPointsManager = spawnPoints;
  const GameMode mode = zn_RoomSettings::currentGameMode();
  switch (mode) {
    case GameMode::MS:
      if (!SetUpMission(services, map, BattleData::Current().currentMissionNumber)) return nullptr;
      break;
    case GameMode::FFA:
      services.AddComponent<zn_FreeForAll>();
      break;
    case GameMode::TDM:
      services.AddComponent<zn_TeamDeathMatch>();
      break;
    default:
      FDebug::LogError("[MatchModeSetup] {0} is not played offline", Engine::EnumName(mode));
      return nullptr;
  }
  return &spawnPoints;
}

}  // namespace Source::Scripts::Modes
