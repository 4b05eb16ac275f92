#pragma once
// A battle for blasts and fires: the player standing on a floor (with its real health and hit
// boxes, no armour), the projectile templates, and bots made of one collider tagged "AI" whose
// root carries a health that records what reaches it.
#include <optional>
#include <string>
#include <vector>

#include "damage/PlayerFixture.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "weapons/IBotAreaDamageable.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/zn_ExplosionDamage.h"

namespace Testing {

struct BotHealthProbe : Engine::Component, IBotAreaDamageable {
  struct Hit {
    float damage = 0;
    std::string weapon;
    int dealer = 0;
    bool fromBot = false;
  };
  std::vector<Hit> hits;
  std::vector<std::optional<DamageData>> burns;
  int cancels = 0;

  void DoDamage(float damage, const std::string& weaponName, Engine::Vector3, int dealer, bool fromBot, bool,
                int) override {
    hits.push_back({damage, weaponName, dealer, fromBot});
  }
  void DoRepetingDamage(int, float, std::optional<DamageData> info) override { burns.push_back(std::move(info)); }
  void CancelRepetingDamage() override { ++cancels; }
};

class BlastFixture : public PlayerFixture {
 protected:
  explicit BlastFixture(GameMode mode = GameMode::TDM) : PlayerFixture(mode, 0) {
    Weapons::RegisterProjectileTemplates();
    pools_ = &Engine::GameObject::Create("Pools").AddComponent<zn_ObjectPooling>();
  }

  // A bot standing at `at` as the bots are built: the health on the root, a kinematic hit box
  // tagged "AI" on the hit-box layer, the point others aim at.
  BotHealthProbe& Bot(Engine::Vector3 at, const char* name = "Bot") {
    Engine::GameObject& bot = Engine::GameObject::Create(name);
    bot.transform().SetPosition(at);
    Engine::GameObject& box = Engine::GameObject::Create("Torso", &bot.transform());
    box.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    box.SetTag("AI");
    box.SetLayer(Engine::Physics::Layer::HitBox);
    auto& capsule = box.AddComponent<Engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.RefreshShape();
    box.AddComponent<Engine::Rigidbody>().SetKinematic(true);
    Engine::GameObject& aim = Engine::GameObject::Create(zn_GameManager::kAimTargetName, &bot.transform());
    aim.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    return bot.AddComponent<BotHealthProbe>();
  }

  // A wall of the static world between x = -5 and 5 at depth `z`.
  void Wall(float z) {
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    wall.transform().SetPosition({0.0f, 1.5f, z});
    auto& box = wall.AddComponent<Engine::BoxCollider>();
    box.size = {10.0f, 3.0f, 0.3f};
    box.RefreshShape();
  }

  // An explosion of the hand grenade's template at `at`, on its first frame next.
  zn_ExplosionDamage& Explosion(Engine::Vector3 at, float damage, float radius) {
    Engine::GameObject* blast = Engine::Templates::Instantiate(Weapons::kExplosionTemplate);
    EXPECT_NE(blast, nullptr);
    blast->transform().SetPosition(at);
    auto& explosion = *blast->GetComponent<zn_ExplosionDamage>();
    explosion.explosionDamage = damage;
    explosion.explosionRadius = radius;
    blast->SetActive(true);
    return explosion;
  }

  float Lost() const { return 100.0f - health_->health; }

  zn_ObjectPooling* pools_ = nullptr;
};

}  // namespace Testing
