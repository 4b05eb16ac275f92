/*
 * Sets up the battle in dependency order: the physics world and its floor, the navigation mesh,
 * the offline room, then the match services and the member registry. Tests then add bots, and each
 * one is entered in the registry and in the game manager's records before its body is built, so
 * that damage and kills can be traced back by id or by name. The local player's member is made on
 * first use and only moved after that. Teardown removes the objects before the worlds they stand
 * in.
 */
#include "BotBodyFixture.h"

#include "match/zn_UIReferences.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"
#include "weapons/WeaponTemplates.h"

namespace Testing {

BotBodyFixture::BotBodyFixture(GameMode mode) : mode_(mode) {
  physics_ = std::make_unique<Engine::PhysicsScene>();
  loop_->AddSystem(*physics_);
  auto& floor = Engine::GameObject::Create("Floor");
  // The box is 1 m thick and centred at -0.5, so its top lies at y = 0, level with the navigation
  // mesh.
  floor.transform().SetPosition({0, -0.5f, 0});
  auto& ground = floor.AddComponent<Engine::BoxCollider>();
  ground.size = {120, 1, 120};
  ground.RefreshShape();

  Engine::Navigation::NavGeometry mesh;
  mesh.vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
  // The winding makes both triangles face up: for 0, 2, 1 the edges (100, 0, 100) and (100, 0, 0)
  // have a cross product along +Y.
  mesh.indices = {0, 2, 1, 0, 3, 2};
  Engine::Navigation::NavBuildSettings settings;
  settings.cellSize = 0.3f;
  settings.edgeMaxLength = 40.0f;
  navigation_ = std::make_unique<Engine::NavigationScene>(Engine::Navigation::NavMesh::Build(mesh, settings));

  OfflineMatchRoom::Create({mode, "Test", -1, true, true});
  auto& services = Engine::GameObject::Create("Match");
  gameManager_ = &services.AddComponent<zn_GameManager>();
  services.AddComponent<zn_UIReferences>();
  services.AddComponent<zn_KillFeed>();
  gameManager_->SetGameState(MatchState::Playing);
  manager_.members = &services.AddComponent<RoomMembersController>();
  manager_.members->Init(mode, manager_.events);
  Weapons::RegisterTemplates();
}

BotBodyFixture::~BotBodyFixture() {
  // The objects (their colliders and agents) go before the worlds they live in.
  loop_->RemoveSystem(*physics_);
  // physics_ is not reset here; it is destroyed with the fixture's members, after the world's
  // objects have gone.
  loop_.reset();
  world_.reset();
  navigation_.reset();
}

BotTier BotBodyFixture::DefaultTier() {
  BotTier tier;
  tier.Health = 100;
  tier.Speed = 3;
  tier.AttackRate = 0.1f;
  tier.Damage = 10;
  tier.Spread = 0.0f;
  tier.MaxSpread = 0.0f;
  tier.Bullets = 30;
  tier.WeaponId = 8;
  return tier;
}

RoomMember& BotBodyFixture::Player(Engine::Vector3 position) {
  if (!player_) {
    Engine::GameObject& body = Engine::GameObject::Create("Player");
    player_ = gameManager_->PlayerRoomMember;
    player_->Team = 1;
    // Gives the member its Transform, which the SetPosition below needs on the first call as well
    // as on later ones.
    player_->UpdateAfterSpawn(body, body);
    manager_.members->TryAdd(player_);
    gameManager_->LocalTeam = Team::Team1;
  }
  player_->Transform->transform().SetPosition(position);
  return *player_;
}

BotController& BotBodyFixture::AddBot(Engine::Vector3 position, int team, BotTier tier) {
  auto member = std::make_shared<RoomMember>();
  // Ids count up from 100, so the first bot is "Bot100" and no two bots in a test share an id or a
  // name.
  member->Id = nextId_++;
  member->Name = "Bot" + std::to_string(member->Id);
  member->Team = team;
  member->IsBot = true;
  manager_.members->TryAdd(member);
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = member->Name;
  record->Team = static_cast<Team>(team);
  gameManager_->OnRemoteActorChange(member->Name, record, true);
  BotInitData data;
  data.TierData = tier;
  auto set = std::make_shared<BotBehaviourSet>();
  set->name = "nothing";
  data.BehaviourSet = set;
  data.RoomMember = member;
  data.SpawnPoint = {position, Engine::Identity()};
  BotController& bot = BuildBot(manager_, data, config_);
  // Raised last, when listeners can already find the bot's member, record and body.
  manager_.events.Spawned.Raise(bot, true);
  return bot;
}

zn_AIShooterHealth& BotBodyFixture::HealthOf(BotController& bot) { return *bot.gameObject().GetComponent<zn_AIShooterHealth>(); }
BotWeaponController& BotBodyFixture::WeaponOf(BotController& bot) { return *bot.gameObject().GetComponent<BotWeaponController>(); }

}  // namespace Testing
