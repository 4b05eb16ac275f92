/*
 * Adds the components of one match to the services object in the order they depend on each other:
 * spawn points first, then the mode's logic, then its bots. Each step that can fail is checked
 * before the next is added, and a failure ends in a null return. Components added up to that point
 * are not removed here, so the caller has to give up the battle on null.
 */
#include "modes/MatchModeSetup.h"

#include "catalogue/GameData.h"
#include "match/BattleData.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "modes/CommandModeBotsManager.h"
#include "modes/MissionBotsManager.h"
#include "modes/MissionContent.h"
#include "modes/SingleModeBotsManager.h"
#include "modes/MissionSpawnPointsManager.h"
#include "modes/SpawnPointsManager.h"
#include "modes/zn_FreeForAll.h"
#include "modes/zn_Mission.h"
#include "modes/zn_TeamDeathMatch.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::Modes {
namespace {

using Source::Scripts::AI::BotsEvents;
using Source::Scripts::AI::CommandModeBotsManager;
using Source::Scripts::AI::MissionBotsManager;
using Source::Scripts::AI::SingleModeBotsManager;
using Source::Scripts::Maps::MapData;
using BotFactory = Source::Scripts::AI::BotsManagerBase::BotFactory;

bool SetUpMission(Engine::GameObject& services, const MapData& map, BotFactory buildBot) {
  const BattleData& battle = BattleData::Current();
  const int mission = battle.currentMissionNumber;
  const int missions = static_cast<int>(zn_GameData::InstanceOrDefaults().MissionsData.size());
  // MissionProblem looks only at the map, so the number is checked against the table here: 5
  // missions allow 0 to 4.
  if (mission < 0 || mission >= missions) {
    FDebug::LogError("[MatchModeSetup] mission {0} is not in the mission table ({1} missions)", mission, missions);
    return false;
  }
  // Checked before the mission's own components are added, so unfit content starts neither logic
  // nor bots.
  if (const std::string problem = MissionProblem(map, mission); !problem.empty()) {
    FDebug::LogError("[MatchModeSetup] {0}: {1}", map.name, problem);
    return false;
  }
  auto& points = services.AddComponent<MissionSpawnPointsManager>();
  points.Init(map);
  auto& logic = services.AddComponent<zn_Mission>();
  if (!logic.IsRegistered()) return false;
  // The population's hub exists before its set-up, which reads the container the logic chooses.
  auto& bots = services.AddComponent<MissionBotsManager>();
  // The hub is a direct member of the population, so its events can be handed out before Setup has
  // run.
  BotsEvents& events = bots.Events();
  if (!logic.Prepare(points, mission, events.DeathsCounterChanged, events.AliveCounterChanged)) return false;
  // Must follow Prepare: Setup builds the first wave from the chosen container, which would still
  // be empty.
  bots.Setup(points, battle.isValiantMode, std::move(buildBot));
  return true;
}

}  // namespace

SpawnPointsManager* SetUpMatchMode(Engine::GameObject& services, const MapData& map, BotFactory buildBot) {
  auto& spawnPoints = services.AddComponent<SpawnPointsManager>();
  spawnPoints.Init(map);
  // Shared before the mode is chosen, so the manager already holds the points when the logic is
  // added.
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->SpawnPointsManager = spawnPoints;
  const GameMode mode = zn_RoomSettings::currentGameMode();
  switch (mode) {
    case GameMode::MS:
      // Just one case runs, so moving the factory in each of them never leaves a later one with an
      // empty factory.
      if (!SetUpMission(services, map, std::move(buildBot))) return nullptr;
      break;
    case GameMode::FFA: {
      auto& logic = services.AddComponent<zn_FreeForAll>();
      if (!logic.IsRegistered()) return nullptr;
      auto& bots = services.AddComponent<SingleModeBotsManager>();
      bots.Setup(spawnPoints, std::move(buildBot));
      // Only after Setup, which creates the statistics; before it StatsController() returns null.
      logic.BindBotStats(bots.StatsController());
      break;
    }
    case GameMode::TDM: {
      if (!services.AddComponent<zn_TeamDeathMatch>().IsRegistered()) return nullptr;
      services.AddComponent<CommandModeBotsManager>().Setup(spawnPoints, std::move(buildBot));
      break;
    }
    default:
      FDebug::LogError("[MatchModeSetup] {0} is not played offline", Engine::EnumName(mode));
      return nullptr;
  }
  return &spawnPoints;
}

}  // namespace Source::Scripts::Modes
