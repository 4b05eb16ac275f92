/*
 * Sets up a battle in one pass: options and room, then the services, then a spawner that fits the
 * map, and last the player. The spawner is a stored function that `zn_GameManager` calls with a
 * team; the range and the battle choose their points differently, but both end in `SpawnAt`, which
 * builds and arms the body. The order matters, since `SpawnAt` looks up services such as the sight
 * and touch controls that `StartBattleMatch` adds beforehand.
 */
#include "game/BattleMatch.h"

#include "battleviews/BattleViews.h"
#include "botbody/BotBuilder.h"
#include "botbody/BotWeaponController.h"
#include "config/ConfigStorage.h"
#include "controls/MouseLook.h"
#include "controls/PlayerFactory.h"
#include "controls/PlayerLookAssist.h"
#include "game/BattleHud.h"
#include "game/BotLineup.h"
#include "game/InMatchMenu.h"
#include "game/LaunchWeapon.h"
#include "game/ShootingRange.h"
#include "game/WeaponHud.h"
#include "maps/MapData.h"
#include "match/BattleData.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_ObjectPooling.h"
#include "match/zn_RoomSettings.h"
#include "match/zn_UIReferences.h"
#include "modes/MatchModeSetup.h"
#include "modes/SpawnPointsManager.h"
#include "options/GameOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/FDebug.h"
#include "platform/core/Random.h"
#include "platform/core/Scenes.h"
#include "sight/SightController.h"
#include "startup/Consts.h"
#include "startup/EntryPoint.h"
#include "touch/zn_TouchHelper.h"
#include "touch/zn_TouchPad.h"
#include "touch/zn_WeaponMobileSwitcher.h"
#include "platform/core/Device.h"
#include "weaponfeel/WeaponFeel.h"
#include "platform/render/Components.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

using Source::Scripts::Maps::MapData;
using Source::Scripts::Maps::SpawnPointData;

// Points are stood on from a little above, so the capsule starts clear of the ground.
constexpr float kSpawnLift = 0.05f;

// Runs again at each respawn, since the body and its weapons are built anew: whatever refers to
// the weapons (look, look assist, sight, touch switcher) has to be bound to the new ones here.
// Returns the root of the new player.
Engine::GameObject* SpawnAt(const SpawnPointData& point, Team team) {
  const PlayerRig rig = PlayerFactory::Build(point.position + Engine::Vector3(0.0f, kSpawnLift, 0.0f), point.rotationY, team);
  zn_GunManager& weapons = zn_GunManager::Arm(*rig.weaponHolder, *rig.playerCamera, *rig.weaponCamera, *rig.root,
                                              Source::Scripts::Settings::GameOptions::IsAutoShoot());
  // The look's sensitivities follow the aim of the weapon in the hands.
  if (auto* look = rig.root->GetComponent<MouseLook>()) look->WeaponHolder = weapons;
  PlayerLookAssist::Attach(*rig.root, weapons, Tavrin::Startup::EntryPoint::Config().Data().AutoAimSettings);
  WeaponFeel::Attach(rig);
  if (SightController* sight = SightController::Instance()) sight->Bind(weapons);
  // A negative weapon number means that none was asked for at launch, so no picker is added; 0 is
  // a valid choice.
  if (LaunchWeapon().weapon >= 0) weapons.gameObject().AddComponent<LaunchWeaponPicker>();
  if (zn_TouchHelper* touch = zn_TouchHelper::Instance(); touch && touch->Switcher()) touch->Switcher()->Bind(weapons);
  return rig.root.Get();
}

// The shooting range has no match mode: the first spawn is at the first point (what the map's
// author put first), each respawn at a random one.
zn_GameManager::PlayerSpawner RangeSpawner(const MapData& map) {
  // The points are worked out once and held by the function itself, so `map` need not outlive this
  // call. `mutable` lets `first` change between spawns.
  return [points = PlayerSpawnPoints(map), first = true](Team team) mutable -> Engine::GameObject* {
    if (points.empty()) return nullptr;
    const int index = first ? 0 : Engine::Random::Range(0, static_cast<int>(points.size()));
    first = false;
    Engine::GameObject* player = SpawnAt(points[static_cast<std::size_t>(index)], team);
    // The arsenal sits on the weapon holder of this body, so a respawned player needs a new one.
    if (auto* holder = player ? player->GetComponentInChildren<zn_GunManager>(true) : nullptr) {
      holder->gameObject().AddComponent<RangeArsenal>();
    }
    return player;
  };
}

// In a battle the mode's spawn points place the player: the first spawn of the match at the first
// of them (what the map's author put first), each respawn at a random one.
zn_GameManager::PlayerSpawner MatchSpawner(Source::Scripts::Modes::SpawnPointsManager& spawnPoints) {
  // Held as a `Ref` and tested at each spawn, because the function is stored in the game manager
  // and may be called when the spawn points are gone; it then returns null and no player is built.
  return [points = Engine::Ref<Source::Scripts::Modes::SpawnPointsManager>(spawnPoints),
          first = true](Team team) mutable -> Engine::GameObject* {
    const auto* manager = points.Get();
    if (!manager) return nullptr;
    // Mode and mission are read at each spawn, not captured, so a respawn follows their current
    // values.
    const GameMode mode = zn_RoomSettings::currentGameMode();
    const int mission = BattleData::Current().currentMissionNumber;
    const auto candidates = manager->PlayerSpawnPoints(mode, team, mission);
    // `point` may aim into `candidates`, which lives until the function returns, so it must be
    // used before then. With no candidates the first spawn also asks `GetPlayerSpawnPoint`, and a
    // null answer builds no player.
    const SpawnPointData* point = first && !candidates.empty() ? &candidates.front()
                                                                : manager->GetPlayerSpawnPoint(mode, team, mission);
    first = false;
    return point ? SpawnAt(*point, team) : nullptr;
  };
}

// The mode's bots, built whole and respawned in their own bodies; a battle that stands a lineup to
// look at has only the lineup.
Source::Scripts::AI::BotsManagerBase::BotFactory BotBuilderFor(int lineup) {
  // Zero or less means no lineup, the same test that decides on `StandBotLineup` at the end of
  // `StartBattleMatch`.
  if (lineup > 0) return {};
  return &BuildOrRespawnBot;
}

}  // namespace

// Goes from the most fitting points to the least: the mission's own, team one's in TDM, the common
// ones, then whatever the map has. In TDM with no team one points, for example, the common points
// are used.
std::vector<SpawnPointData> PlayerSpawnPoints(const MapData& map) {
  const GameMode mode = zn_RoomSettings::currentGameMode();
  if (mode == GameMode::MS) {
    const auto it = map.missionPlayerPoints.find(BattleData::Current().currentMissionNumber);
    // One point makes the whole list, so random respawns from it land there too. A mission with no
    // entry falls through to the general points.
    if (it != map.missionPlayerPoints.end()) return {it->second};
  }
  if (mode == GameMode::TDM && !map.teamOnePoints.empty()) return map.teamOnePoints;
  if (!map.commonPoints.empty()) return map.commonPoints;
  if (!map.teamOnePoints.empty()) return map.teamOnePoints;
  if (!map.missionPlayerPoints.empty()) return {map.missionPlayerPoints.begin()->second};
  // A default point keeps the list from being empty, so index 0 exists for the first spawn.
  return {SpawnPointData{}};
}

void StartBattleMatch(const MapData& map) {
  // Has to come before the first spawn, as `SpawnAt` reads the auto-shoot option.
  Source::Scripts::Settings::GameOptions::EnsureInitialized(Tavrin::Startup::EntryPoint::Config().Data().SensitivitySettings);
  const BattleData& battle = BattleData::Current();
  OfflineMatchRoom::Create({battle.currentGameMode, map.name, battle.currentMissionNumber, true, true});
  Engine::GameObject& services = Engine::GameObject::Create("MatchServices");
  auto& manager = services.AddComponent<zn_GameManager>();
  services.AddComponent<zn_UIReferences>();
  services.AddComponent<zn_KillFeed>();
  // Practice has no clock: the range never ends, pays out or counts as a battle.
  if (map.name != kRangeScene) services.AddComponent<zn_MatchTimeManager>();
  // With no match clock on the range, the HUD leaves its clock text empty and does not treat the
  // match as over.
  services.AddComponent<BattleHud>();
  services.AddComponent<WeaponHud>();
  services.AddComponent<InMatchMenu>();
  services.AddComponent<SightController>();
  Source::Scripts::UI::AttachBattleViews(services, map, {.miniMap = map.name != kRangeScene});
  // Added before the player spawns, so that `SpawnAt` can bind the touch weapon switcher; on other
  // platforms it finds no helper and skips that step.
  if (Engine::Device::IsMobilePlatform()) {
    services.AddComponent<zn_TouchHelper>();
    services.AddComponent<zn_TouchPad>();
  }
  auto& pools = services.AddComponent<zn_ObjectPooling>();
  // A further effect pool needs just another row in `kMatchPools`.
  for (const PoolSetup& pool : kMatchPools) pools.AddPool(pool.name, pool.templatePath, pool.prewarm, pool.whenDry);

  if (map.name == kRangeScene) {
    manager.SetPlayerSpawner(RangeSpawner(map));
  } else {
    // Null means that the mode cannot be played on this map.
    auto* spawnPoints = Source::Scripts::Modes::SetUpMatchMode(services, map, BotBuilderFor(LaunchLineup()));
    if (!spawnPoints) {
      FDebug::LogError("[BattleMatch] {0} cannot hold this battle; back to the menu", map.name);
      Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
      // Leaves before a spawner is set: going on would dereference the null `spawnPoints` and put
      // a player into a match that is being abandoned.
      return;
    }
    manager.SetPlayerSpawner(MatchSpawner(*spawnPoints));
  }
  const Team side = zn_Extensions::GetPlayerTeam(Engine::OfflineRoom::LocalPlayer());
  // Needs the spawner set above in either branch. The state turns to `Playing` after this first
  // spawn.
  manager.SpawnPlayer(side);
  manager.SetGameState(MatchState::Playing);
  BotWeaponController::SetDamageCoefficient(Tavrin::Startup::EntryPoint::Config().Data().BotsSettings.DamageCoefficient);
  // Reached on the range as well, so a lineup can be stood there too.
  if (LaunchLineup() > 0) StandBotLineup(LaunchLineup());
}

}  // namespace Korvex
