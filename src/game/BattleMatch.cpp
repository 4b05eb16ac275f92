#include "game/BattleMatch.h"

#include "config/ConfigStorage.h"
#include "controls/MouseLook.h"
#include "controls/PlayerFactory.h"
#include "game/BattleHud.h"
#include "game/InMatchMenu.h"
#include "game/LaunchWeapon.h"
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
#include "options/GameOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Random.h"
#include "sight/SightController.h"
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

// The first spawn of a match is at the first point (what the map's author put first); each
// respawn at a random one.
Engine::GameObject* SpawnAtPoint(const std::vector<SpawnPointData>& points, Team team, bool first) {
  if (points.empty()) return nullptr;
  const int index = first ? 0 : Engine::Random::Range(0, static_cast<int>(points.size()));
  const SpawnPointData& point = points[static_cast<std::size_t>(index)];
  const PlayerRig rig = PlayerFactory::Build(point.position + Engine::Vector3(0.0f, kSpawnLift, 0.0f), point.rotationY, team);
  zn_GunManager& weapons = zn_GunManager::Arm(*rig.weaponHolder, *rig.playerCamera, *rig.weaponCamera, *rig.root,
                                              Source::Scripts::Settings::GameOptions::IsAutoShoot());
  // The look's sensitivities follow the aim of the weapon in the hands.
  if (auto* look = rig.root->GetComponent<MouseLook>()) look->WeaponHolder = weapons;
  WeaponFeel::Attach(rig);
  if (SightController* sight = SightController::Instance()) sight->Bind(weapons);
  if (LaunchWeapon().weapon >= 0) weapons.gameObject().AddComponent<LaunchWeaponPicker>();
  if (zn_TouchHelper* touch = zn_TouchHelper::Instance(); touch && touch->Switcher()) touch->Switcher()->Bind(weapons);
  return rig.root.Get();
}

}  // namespace

std::vector<SpawnPointData> PlayerSpawnPoints(const MapData& map) {
  const GameMode mode = zn_RoomSettings::currentGameMode();
  if (mode == GameMode::MS) {
    const auto it = map.missionPlayerPoints.find(BattleData::Current().currentMissionNumber);
    if (it != map.missionPlayerPoints.end()) return {it->second};
  }
  if (mode == GameMode::TDM && !map.teamOnePoints.empty()) return map.teamOnePoints;
  if (!map.commonPoints.empty()) return map.commonPoints;
  if (!map.teamOnePoints.empty()) return map.teamOnePoints;
  if (!map.missionPlayerPoints.empty()) return {map.missionPlayerPoints.begin()->second};
  return {SpawnPointData{}};
}

void StartBattleMatch(const MapData& map) {
  using Source::Scripts::Settings::GameOptions;
  // A game started straight in a battle skipped the start-up steps that read the options.
  if (!GameOptions::IsInitialized()) {
    GameOptions::InitSettings(Tavrin::Startup::EntryPoint::Config().Data().SensitivitySettings);
  }
  const BattleData& battle = BattleData::Current();
  OfflineMatchRoom::Create({battle.currentGameMode, map.name, battle.currentMissionNumber, true, true});
  Engine::GameObject& services = Engine::GameObject::Create("MatchServices");
  auto& manager = services.AddComponent<zn_GameManager>();
  services.AddComponent<zn_UIReferences>();
  services.AddComponent<zn_KillFeed>();
  services.AddComponent<zn_MatchTimeManager>();
  services.AddComponent<BattleHud>();
  services.AddComponent<WeaponHud>();
  services.AddComponent<InMatchMenu>();
  services.AddComponent<SightController>();
  if (Engine::Device::IsMobilePlatform()) {
    services.AddComponent<zn_TouchHelper>();
    services.AddComponent<zn_TouchPad>();
  }
  auto& pools = services.AddComponent<zn_ObjectPooling>();
  for (const PoolSetup& pool : kMatchPools) pools.AddPool(pool.name, pool.templatePath, pool.prewarm);

  manager.SetPlayerSpawner([points = PlayerSpawnPoints(map), first = true](Team team) mutable {
    Engine::GameObject* player = SpawnAtPoint(points, team, first);
    first = false;
    return player;
  });
  const Team side = zn_Extensions::GetPlayerTeam(Engine::OfflineRoom::LocalPlayer());
  manager.SpawnPlayer(side);
  manager.SetGameState(MatchState::Playing);
}

}  // namespace Korvex
