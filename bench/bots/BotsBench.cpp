// The bots' brain at scale. Bots stand on a flat arena whose area grows with their number (about
// one bot per 100 m², a busy match's density), with pillars that block sight, and run the shipped
// free-for-all set. They have no bodies: the brain, perception and the navigation agents only.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bots/BotBehaviourController.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "bots/Waypoints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Components.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsBenchScene.h"

namespace {

using namespace Source::Scripts::AI;
using Engine::Vector3;

constexpr float kAreaPerBot = 100.0f;  // m²
constexpr float kFrame = 1.0f / 60.0f;

// Hands the bots the events and member list they ask for and drops kill reports, so no match has
// to run. Members() dereferences the pointer, so it must be set before a bot is initialised.
class BenchManager : public BotsManager {
 public:
  BotsEvents& Events() override { return events; }
  RoomMembersController& Members() override { return *members; }
  void SetBotKill(int) override {}
  BotsEvents events;
  RoomMembersController* members = nullptr;
};

// The constructor's order matters: floor and navigation first, then pillars, members, ways, and
// the bots last, because AddBot uses the member list and places agents that walk on the mesh.
struct Arena : Bench::PhysicsBenchScene {
  explicit Arena(int bots) : Bench::PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    // 100 bots give sqrt(100 * 100) * 0.5 = 50, a floor 100 m wide. Below 16 bots the minimum of
    // 20 takes over: 10 bots would get 15.8, so they stand on 40 by 40 m, 160 m² each.
    half = std::max(20.0f, std::sqrt(kAreaPerBot * static_cast<float>(bots)) * 0.5f);
    Engine::Navigation::NavGeometry floor;
    floor.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // Both triangles wind so that their normals point up (+Y).
    floor.indices = {0, 2, 1, 0, 3, 2};
    Engine::Navigation::NavBuildSettings settings;
    settings.cellSize = 0.5f;
    settings.edgeMaxLength = 40.0f;
    // The mesh comes from the floor quad alone. The pillars are colliders added later, so paths do
    // not bend around them.
    navigation = std::make_unique<Engine::NavigationScene>(Engine::Navigation::NavMesh::Build(floor, settings));
    AddPillars();
    manager.members = &Engine::GameObject::Create("Members").AddComponent<RoomMembersController>();
    manager.members->Init(GameMode::FFA, manager.events);
    Waypoints& ways = Engine::GameObject::Create("Waypoints").AddComponent<Waypoints>();
    const float r = half * 0.7f;
    // Two closed shapes for the patrols, a square and a diamond, reaching 70% of the way to the
    // edge: 35 m from the centre when half is 50.
    ways.AddWay(::Team::None, {{-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r}});
    ways.AddWay(::Team::None, {{0, 0, -r}, {r, 0, 0}, {0, 0, r}, {-r, 0, 0}});
    const std::shared_ptr<const BotBehaviourSet> set = LoadBehaviourSet(BotBehaviourType::Patrol);
    const BotBehaviourConfig config = BotBehaviourConfig::Shipped();
    for (int i = 0; i < bots; ++i) AddBot(i, set, config);
  }

  ~Arena() {
    world.reset();  // the agents before the navigation scene they walk on
    navigation.reset();
  }

  // Thin pillars on a grid 12 m apart: sight lines are cast and some are blocked.
  void AddPillars() {
    // With half at 50, x runs from -44 to 40, eight steps, so 64 pillars; with half at 20 it is
    // -14, -2 and 10, so nine.
    for (float x = -half + 6; x < half; x += 12) {
      for (float z = -half + 6; z < half; z += 12) {
        Engine::GameObject& pillar = Engine::GameObject::Create("Pillar");
        pillar.transform().SetPosition({x, 1.5f, z});
        auto& box = pillar.AddComponent<Engine::BoxCollider>();
        box.size = {1.0f, 3.0f, 1.0f};
        box.RefreshShape();
      }
    }
  }

  // The agent and config are set and the member is registered before Init; Spawned is raised only
  // once the bot is initialised.
  void AddBot(int index, const std::shared_ptr<const BotBehaviourSet>& set, const BotBehaviourConfig& config) {
    Engine::GameObject& body = Engine::GameObject::Create("Bot");
    const Vector3 at{Engine::Random::Range(-half + 2, half - 2), 0.0f, Engine::Random::Range(-half + 2, half - 2)};
    body.transform().SetPositionAndRotation(at, Engine::AngleAxis(Engine::Random::Range(0.0f, 360.0f), Engine::Vec3::Up));
    BotController& bot = body.AddComponent<BotController>();
    bot.Agent = body.AddComponent<Engine::NavMeshAgent>();
    bot.behaviourConfig = config;
    auto member = std::make_shared<RoomMember>();
    member->Id = index + 1;
    member->Name = "Bot" + std::to_string(index);
    member->IsBot = true;
    manager.members->TryAdd(member);
    BotInitData data;
    data.TierData.Speed = 4.0f;
    data.BehaviourSet = set;
    data.RoomMember = member;
    data.SpawnPoint = {at, body.transform().Rotation()};
    bot.Init(manager, data);
    manager.events.Spawned.Raise(bot, true);
    controllers.push_back(&bot);
  }

  std::unique_ptr<Engine::NavigationScene> navigation;
  // Outlives the bots: the destructor's body resets the world before members are destroyed, so the
  // events still exist while the bots go.
  BenchManager manager;
  // Not owned; the components belong to the world and these pointers end with it.
  std::vector<BotController*> controllers;
  float half = 20.0f;
};

// One decision of one bot of a crowd of 100: every action scored, the best kept.
void BotDecisionTick(benchmark::State& state) {
  Arena arena(100);
  arena.loop->Run(2.0f, kFrame);  // targets found, actions running
  // Only the first bot decides, and the loop does not run while timing, so the crowd around it
  // stays still.
  BotBehaviourController& brain = *arena.controllers.front()->BehaviourController();
  const long before = Bench::AllocationCount();
  for (auto _ : state) brain.UpdateAction();
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BotDecisionTick);

// One sight update of every bot (range query, cone, line casts, target choice).
void Perception(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  arena.loop->Run(1.0f, kFrame);
  // Copied, so it stays valid after the temporary set pointer is gone.
  const CalculationData sight = LoadBehaviourSet(BotBehaviourType::Patrol)->Calculations.front();
  CalculationState sightState;
  const long before = Bench::AllocationCount();
  for (auto _ : state) {
    // Rebuilt once per iteration, as one update of the crowd needs it; the per bot figure carries
    // its share.
    arena.manager.members->RebuildGrid();
    for (BotController* bot : arena.controllers) {
      // One state serves all bots, so it is initialised again for each; that cost is part of the
      // timing.
      InitCalculation(sight, sightState, *bot->BehaviourController());
      UpdateCalculation(sight, sightState, *bot->BehaviourController());
    }
  }
  state.counters["bots"] = static_cast<double>(state.range(0));
  // Rate and invert together give seconds per bot: 10 iterations of 100 bots in 0.05 s make 50 µs.
  state.counters["per bot"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/update"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Perception)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A simulated second (60 frames) of the whole crowd: calculations, decisions, actions, agents.
void SimulatedSecond(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  Arena arena(bots);
  arena.loop->Run(2.0f, kFrame);  // past the first decisions and patrol starts
  const long before = Bench::AllocationCount();
  for (auto _ : state) arena.loop->Run(1.0f, kFrame);
  // Counted once after timing, as a check that the crowd was really busy: bots holding a target,
  // and bots faster than 0.1 m/s at the last frame.
  int targets = 0, moving = 0;
  for (BotController* bot : arena.controllers) {
    targets += bot->TargetController()->TargetExists();
    moving += glm::length(bot->Agent->Velocity()) > 0.1f;
  }
  state.counters["bots"] = bots;
  state.counters["per bot"] = benchmark::Counter(static_cast<double>(state.iterations() * bots),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // One iteration is one simulated second, so the average per iteration is allocations per
  // simulated second, not per second of wall time.
  state.counters["allocs/s"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["with target"] = targets;
  state.counters["moving"] = moving;
}
BENCHMARK(SimulatedSecond)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
