#pragma once
// A small battle for the player's weapons: a floor, the player (root, camera at eye height looking
// along +Z, the weapon holder under the camera), the game manager with the local participant, the
// bullet pool, and targets that record what reaches them. Fire, aim and the holder's buttons are
// pressed through the same virtual input actions the autopilot uses; frames are a fixed 1/60 s
// unless a test chooses its own.
#include <memory>
#include <string>
#include <vector>

#include "damage/DamageData.h"
#include "match/zn_GameManager.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "support/EngineFixture.h"
#include "weapons/IBotDamageable.h"
#include "weapons/WeaponTemplates.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_WeaponBob.h"

namespace Testing {

// A box that records every hit. As a bot's head box it applies the head rules the bots' side
// applies: a bullet record is multiplied by its head coefficient, any knife hit is 100.
struct TargetBox : Engine::Component, IKorvexDamageable, IBotDamageable {
  bool head = false;
  std::vector<DamageData> records;
  std::vector<int> damage;  // what the body would lose, per hit

  void ReceiveDamage(DamageData d) override {
    damage.push_back(static_cast<int>(head ? d.Damage * d.HeadDamageCoef : d.Damage));
    records.push_back(std::move(d));
  }
  void DoDamage(int amount, const std::string&, Engine::Vector3, int, bool, Team) override {
    damage.push_back(head ? 100 : amount);
  }
  int Total() const {
    int sum = 0;
    for (int d : damage) sum += d;
    return sum;
  }
};

class GunFixture : public EngineFixture {
 protected:
  GunFixture() {
    loop_->AddSystem(physics_);
    auto backend = std::make_unique<Engine::ScriptedInput>();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    Weapons::RegisterTemplates();

    Engine::GameObject& floor = Engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    auto& box = floor.AddComponent<Engine::BoxCollider>();
    box.size = {200.0f, 1.0f, 200.0f};
    box.RefreshShape();

    Engine::GameObject& game = Engine::GameObject::Create("Game");
    game_ = game.AddComponent<zn_GameManager>();
    pools_ = game.AddComponent<zn_ObjectPooling>();

    Engine::GameObject& player = Engine::GameObject::Create(game_->LocalName());
    player.SetLayer(Engine::Physics::Layer::Player);
    Engine::GameObject& eye = Engine::GameObject::Create("Camera", &player.transform());
    eye.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto& camera = eye.AddComponent<Engine::Render::Camera>();
    Engine::GameObject& holder = Engine::GameObject::Create("Weapons", &eye.transform());
    auto& weaponCamera = holder.AddComponent<Engine::Render::Camera>();
    weaponCamera.depth = 1;
    bob_ = holder.AddComponent<zn_WeaponBob>();
    manager_ = holder.AddComponent<zn_GunManager>();
    manager_->playerCamera = camera;
    manager_->weaponCamera = weaponCamera;
    manager_->playerRoot = player;
    game_->LocalPlayer = player;
    game_->LocalActor->Actor = player;
    game_->LocalActor->isAlive = true;
  }

  zn_GunManager& Manager() { return *manager_; }

  // Makes weapon `id`, adds it to the carried weapons and draws it (the drawn one is put away and
  // both times pass).
  zn_Gun& Draw(int id) {
    zn_Gun* gun = manager_->CreateWeapon(id);
    EXPECT_NE(gun, nullptr);
    manager_->PlayerEquip.emplace_back(gun);
    manager_->ChangeCurrentWeaponTo(gun);
    WaitUntilDrawn(*gun);
    return *gun;
  }

  void WaitUntilDrawn(const zn_Gun& gun) {
    for (int i = 0; i < 300 && !(manager_->Ready() && manager_->CurrentGun == &gun && gun.CanFire); ++i) Frames(1);
    EXPECT_TRUE(gun.CanFire) << gun.Info.Name;
  }

  // No spread at all: every bullet flies straight along the view.
  static void Steady(zn_Gun& gun) {
    gun.defaultSpreadRange = {0.0f, 0.0f};
    gun.presets.spreadPresent.spreadPerSecond = 0;
    gun.spread.spread = 0;
  }

  // A 1 m box straight ahead of the eye at `distance` from the player's root.
  TargetBox& Target(float distance, bool head = false, const char* tag = "AI") {
    Engine::GameObject& bot = Engine::GameObject::Create("Bot" + std::to_string(targets_++));
    bot.transform().SetPosition({0.0f, 1.6f, distance});
    bot.SetTag(tag);
    bot.SetLayer(Engine::Physics::Layer::HitBox);
    auto& box = bot.AddComponent<Engine::BoxCollider>();
    box.size = {1.0f, 1.0f, 1.0f};
    box.RefreshShape();
    auto& target = bot.AddComponent<TargetBox>();
    target.head = head;
    return target;
  }

  static void Button(const char* action, bool down) { Engine::Input::SetVirtualButton(action, down); }
  // Down for one frame, then up for one.
  void Tap(const char* action) {
    Button(action, true);
    Frames(1);
    Button(action, false);
    Frames(1);
  }

  Engine::PhysicsScene physics_;
  Engine::Ref<zn_GameManager> game_;
  Engine::Ref<zn_ObjectPooling> pools_;
  Engine::Ref<zn_GunManager> manager_;
  Engine::Ref<zn_WeaponBob> bob_;
  int targets_ = 0;
};

}  // namespace Testing
