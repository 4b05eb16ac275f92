#pragma once
// A flat floor in a physics scene, the match services of a battle (room, game manager, HUD hub,
// kill feed) and a player standing on the floor with its health, armour and hit boxes.
#include "catalogue/GameData.h"
#include "damage/ArmorManager.h"
#include "damage/DamageData.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_UIReferences.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineFixture.h"

namespace Testing {

class PlayerFixture : public EngineFixture {
 protected:
  explicit PlayerFixture(GameMode mode = GameMode::TDM, int armorItems = 2);
  ~PlayerFixture() override;

  // A new player at `at` (through the game manager, as a respawn does), unprotected.
  zn_PlayerHealthManager& Spawn(Engine::Vector3 at = {0.0f, 0.05f, 0.0f});
  zn_PlayerHealthManager& Health() { return *health_.Get(); }
  ArmorManager& Armor() { return *Health()._armor.Get(); }
  zn_BodyPartManager& Body() { return *Health().BodyManager.Get(); }
  // The damage entry of a hit box by bone.
  IKorvexDamageable& HitBox(HumanBodyBones bone);
  // A bot's record, registered with the game manager.
  KorvexPlayerPtr Bot(const char* name, Team team);
  DamageData Hit(float damage, const KorvexPlayerPtr& from);

  std::unique_ptr<Engine::PhysicsScene> physics_;
  zn_GameManager* manager_ = nullptr;
  zn_UIReferences* hud_ = nullptr;
  Engine::Ref<zn_PlayerHealthManager> health_;
  Engine::Vector3 spawnAt_{0.0f, 0.05f, 0.0f};
};

}  // namespace Testing
