#include "game/BotLineup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "botbody/BotBuilder.h"
#include "botbody/zn_AIShooterHealth.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "controls/MouseLook.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsScene.h"

namespace Korvex {
namespace {

using Source::Scripts::AI::BotController;

struct LineupChoice {
  int count = 0;
};
Engine::StaticState<LineupChoice> g_lineup("BotLineup");

constexpr float kNearest = 7.0f;   // metres from the player to the first bot
constexpr float kDepth = 1.2f;     // metres each further bot stands back
constexpr float kArc = 60.0f;      // degrees the row spans across the view
constexpr float kWalk = 2.5f;      // metres a walker goes each way
constexpr float kDieAfter = 1.0f;  // seconds before the player's shot

// The lineup's population: its event hub and member registry, in a team fight so both sides'
// colours show.
class LineupPopulation : public Engine::Component, public Source::Scripts::AI::BotsManager {
 public:
  void Awake() override {
    members_ = gameObject().AddComponent<Source::Scripts::AI::RoomMembersController>();
    members_->Init(GameMode::TDM, events_);
  }
  Source::Scripts::AI::BotsEvents& Events() override { return events_; }
  Source::Scripts::AI::RoomMembersController& Members() override { return *members_; }
  void SetBotKill(int) override {}

 private:
  Source::Scripts::AI::BotsEvents events_;
  Engine::Ref<Source::Scripts::AI::RoomMembersController> members_;
};

// Walks its bot between two points across the player's view.
class LineupWalker : public Engine::Component {
 public:
  Engine::Vector3 ends[2]{};

  void Update() override {
    auto* agent = gameObject().GetComponent<Engine::NavMeshAgent>();
    if (!agent || !agent->Enabled()) return;
    if (!agent->HasPath() || agent->RemainingDistance() < 0.3f) {
      next_ = 1 - next_;
      agent->SetDestination(ends[next_]);
    }
  }

 private:
  int next_ = 0;
};

// Shoots its bot for the player once, after a while: the kill and the fall to look at.
class LineupVictim : public Engine::Component {
 public:
  void Update() override {
    if ((wait_ -= Engine::Time::DeltaTime()) > 0.0f || done_) return;
    done_ = true;
    auto* health = gameObject().GetComponent<zn_AIShooterHealth>();
    const std::string weapon = WeaponData::GetWeapon(8).Name;
    const Engine::Vector3 from = transform().Position() + transform().Forward();
    if (health) health->DoDamage(10000.0f, weapon, from, zn_GameManager::LocalPlayerViewID(), false, true, 1);
  }

 private:
  float wait_ = kDieAfter;
  bool done_ = false;
};

// The heading (degrees) along which the player sees farthest over the map's geometry: the row
// stands there, in the open.
float OpenestHeading(Engine::Vector3 eye) {
  constexpr int kHeadings = 24;
  constexpr float kLook = 30.0f;  // metres
  float best = 0.0f, bestClear = -1.0f;
  for (int i = 0; i < kHeadings; ++i) {
    const float heading = 360.0f * static_cast<float>(i) / kHeadings;
    float clear = 0.0f;
    // The clear distance of the row's whole width, so that no bot stands behind a wall.
    for (float spread : {-kArc * 0.5f, 0.0f, kArc * 0.5f}) {
      const Engine::Vector3 along = Engine::AngleAxis(heading + spread, Engine::Vec3::Up) * Engine::Vec3::Forward;
      Engine::Physics::RaycastHit hit;
      const bool blocked = Engine::Physics::Raycast(eye, along, &hit, kLook, 1u << Engine::Physics::Layer::Default,
                                                    Engine::Physics::QueryTriggerInteraction::Ignore);
      clear += blocked ? hit.distance : kLook;
    }
    if (clear > bestClear) {
      bestClear = clear;
      best = heading;
    }
  }
  return best;
}

Source::Scripts::AI::BotTier TierFor(int index) {
  const auto& tiers = zn_GameData::InstanceOrDefaults().BotTiersContainer.Tiers;
  if (tiers.empty()) return {};
  return tiers[static_cast<std::size_t>(index * 7) % tiers.size()];
}

}  // namespace

void SetLaunchLineup(int count) { g_lineup->count = count; }
int LaunchLineup() { return g_lineup->count; }

void StandBotLineup(int count) {
  zn_GameManager* manager = zn_GameManager::Instance();
  const Engine::GameObject* player = manager ? manager->LocalPlayer.Get() : nullptr;
  if (!player || count <= 0) return;
  Engine::GameObject& host = Engine::GameObject::Create("BotLineup");
  auto& population = host.AddComponent<LineupPopulation>();
  population.Members().TryAdd(manager->PlayerRoomMember);
  const Engine::Vector3 feet = player->transform().Position();
  const float heading = OpenestHeading(feet + Engine::Vector3(0.0f, 1.0f, 0.0f));
  if (auto* look = player->GetComponent<MouseLook>()) look->SetYaw(heading);
  const Engine::Vector3 forward = Engine::AngleAxis(heading, Engine::Vec3::Up) * Engine::Vec3::Forward;
  const Engine::Vector3 right(forward.z, 0.0f, -forward.x);
  // An enemy near the middle, so that its dead-body marker shows too.
  const int victim = std::min(count - 1, (count / 2) | 1);
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0.0f;
    const float yaw = t * kArc * Engine::Deg2Rad;
    const float distance = kNearest + kDepth * static_cast<float>(i % 4);
    const Engine::Vector3 at = feet + (forward * std::cos(yaw) + right * std::sin(yaw)) * distance;
    auto member = std::make_shared<RoomMember>();
    member->Id = 1000 + i;
    member->Name = "Lineup" + std::to_string(i + 1);
    member->Team = static_cast<int>(i % 2 == 0 ? Team::Team1 : Team::Team2);
    // The player's side of a team fight, so the views mark these as allies.
    member->IsPlayerAlly = member->Team == static_cast<int>(Team::Team1);
    member->IsBot = true;
    population.Members().TryAdd(member);
    Source::Scripts::AI::BotInitData data;
    data.TierData = TierFor(i);
    auto idle = std::make_shared<Source::Scripts::AI::BotBehaviourSet>();
    idle->name = "lineup";
    data.BehaviourSet = idle;
    data.RoomMember = member;
    data.SpawnPoint = {at, Engine::LookRotation(feet - at)};
    BotController& bot = BuildBot(population, data);
    population.Events().Spawned.Raise(bot, true);
    if (!member->IsPlayerAlly) {
      bot.TargetController()->SetTarget(manager->PlayerRoomMember);
      bot.TargetController()->SetTargetIsVisible(true);
    }
    if (i % 3 == 1) {
      auto& walker = bot.gameObject().AddComponent<LineupWalker>();
      walker.ends[0] = at - right * kWalk;
      walker.ends[1] = at + right * kWalk;
    }
    if (i == victim) bot.gameObject().AddComponent<LineupVictim>();
  }
}

}  // namespace Korvex
