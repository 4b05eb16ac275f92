#pragma once
// A burning zone (a molotov's fire): a trigger volume that burns players and bots standing in it.
//
// Players ("Player" colliders with the player's health): a OneTime zone hits once on entry; a
// Repeting zone burns at once and then every second until the player leaves or the zone goes off.
// The ticks go through the player's damage entry, credited to whoever set the fire (SetInfo) or,
// for a fire nobody set, to the map.
// Bots ("AI" colliders whose root has a health): only a fire a participant set burns them, through
// the health's own burning, started on entry and cancelled on leaving. A bot that is still burning
// when the zone goes off burns on until its health cancels it.
#include <optional>
#include <string>
#include <vector>

#include "damage/DamageData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/IBotAreaDamageable.h"
#include "weapons/ProjectileTypes.h"

namespace Engine {
class Collider;
}
class zn_PlayerHealthManager;

class zn_DamageArea : public Engine::Component {
 public:
  static constexpr float kTickSeconds = 1.0f;
  // The catalogue weapon a participant's fire is credited to, when the catalogue has it.
  static constexpr const char* kFireWeaponName = "Molotov";

  AreaType m_Type = AreaType::Repeting;
  int Damage = 5;  // per tick, or per entry for OneTime
  bool isPlayerCaused = false;
  bool isNetwork = false;
  std::optional<DamageData> cacheInformation;  // who set the fire, from SetInfo

  // The fire was set by `from` (a bot's name or the local player's).
  void SetInfo(const std::string& from, bool network);

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;

  int BurningPlayers() const { return static_cast<int>(AllHitted.size()); }
  int BurningBots() const { return static_cast<int>(AIHitted.size()); }

 private:
  struct BurningPlayer {
    Engine::Ref<zn_PlayerHealthManager> health;
    double nextTick = 0;  // game time
  };

  void PlayerEntered(zn_PlayerHealthManager& health);
  void BotEntered(IBotAreaDamageable& health);
  // The fire's dealer record, aimed from the zone and credited to the fire weapon.
  DamageData CreditedFire() const;
  void Tick(zn_PlayerHealthManager& health) const;

  std::vector<BurningPlayer> AllHitted;
  std::vector<Engine::InterfaceRef<IBotAreaDamageable>> AIHitted;
};
