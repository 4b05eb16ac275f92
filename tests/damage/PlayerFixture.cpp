/*
 * Sets up one battle per test and puts a new player object into it at every spawn. The constructor
 * hands the game manager a spawner callback; Spawn stores the position that callback reads, then
 * asks the manager for the player, so respawns take the same path. The callback leaves the newest
 * player's health in health_, through which the other accessors reach armour, body and hit boxes,
 * so a test must spawn before using them.
 */
#include "damage/PlayerFixture.h"

#include "damage/PlayerBody.h"
#include "inventory/InventorySystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"

namespace Testing {

PlayerFixture::PlayerFixture(GameMode mode, int armorItems) {
  physics_ = std::make_unique<Engine::PhysicsScene>();
  loop_->AddSystem(*physics_);
  auto& floor = Engine::GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  auto& ground = floor.AddComponent<Engine::BoxCollider>();
  ground.size = {100, 1, 100};
  ground.RefreshShape();
  OfflineMatchRoom::Create({mode, "Test", -1, true, true});
  auto& services = Engine::GameObject::Create("Match");
  manager_ = &services.AddComponent<zn_GameManager>();
  hud_ = &services.AddComponent<zn_UIReferences>();
  services.AddComponent<zn_KillFeed>();
  manager_->SetGameState(MatchState::Playing);
  auto& inventory = Source::Scripts::Inventory::InventorySystem::Instance();
  // Adds the difference, which may be negative: with 5 in stock and 2 wanted it passes -3.
  inventory.AddArmorItem(armorItems - inventory.ArmorStock());
  manager_->SetPlayerSpawner([this](Team team) {
    Engine::GameObject& root = Engine::GameObject::Create("Player");
    root.transform().SetPosition(spawnAt_);
    root.AddComponent<Engine::CharacterController>();
    health_ = AddPlayerBody(root, team);
    return &root;
  });
}

PlayerFixture::~PlayerFixture() {
  // The objects (and their colliders) go before the physics world they live in.
  loop_->RemoveSystem(*physics_);
  // The loop and the world belong to the base class, so without these resets they would outlive
  // physics_, a member of this one.
  loop_.reset();
  world_.reset();
}

zn_PlayerHealthManager& PlayerFixture::Spawn(Engine::Vector3 at) {
  spawnAt_ = at;
  EXPECT_TRUE(manager_->SpawnPlayer(Team::Team1));
  Frames(1);  // starts the armour and the hit boxes
  Health().protecTime = 0;
  return Health();
}

IKorvexDamageable& PlayerFixture::HitBox(HumanBodyBones bone) {
  for (const BodyHitBox& box : Body().HitBoxs) {
    if (box.Bone == bone) return *box.collider->gameObject().GetComponent<zn_BodyPart>();
  }
  ADD_FAILURE() << "no hit box on " << Engine::EnumName(bone);
  // The return type is a reference, so there is no null to give back for a bone without a hit box.
  throw std::logic_error("no hit box");
}

KorvexPlayerPtr PlayerFixture::Bot(const char* name, Team team) {
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = name;
  record->Team = team;
  manager_->OnRemoteActorChange(name, record, true);
  return record;
}

DamageData PlayerFixture::Hit(float damage, const KorvexPlayerPtr& from) {
  DamageData d;
  d.Damage = damage;
  d.Cause = DamageCause::Bot;
  d.From = from ? from->Name : "";
  d.KorvexActor = from;
  d.Direction = {0, 1, 10};
  d.GunID = 1;
  return d;
}

}  // namespace Testing
