// A shot on the player's body: one ray test that finds a hit box among the player's ten, and the
// whole hit (the ray, the box's multiplier, the room call of the damage step, armour and health).
// Both report allocations per shot.
#include <benchmark/benchmark.h>

#include <memory>

#include "damage/PlayerBody.h"
#include "damage/zn_BodyPart.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_GameManager.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsBenchScene.h"

namespace {

constexpr std::uint32_t kPlayerMask = 1u << Engine::Physics::Layer::Player;

// A player standing in an empty physics scene with the match's game manager, shot at from 20 m.
struct Target : Bench::PhysicsBenchScene {
  Engine::Ref<zn_PlayerHealthManager> health;

  Target() : PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    OfflineMatchRoom::Create({GameMode::FFA, "Bench", -1, true, true});
    Engine::GameObject::Create("Match").AddComponent<zn_GameManager>().SetGameState(MatchState::Playing);
    Engine::GameObject& root = Engine::GameObject::Create("Player");
    root.AddComponent<Engine::CharacterController>();
    health = AddPlayerBody(root, Team::None);
    for (int i = 0; i < 3; ++i) loop->Step(1.0f / 60.0f);
    health->protecTime = 0;
  }
};

// Rays at chest height from 20 m, spread across the body.
Engine::Vector3 Origin(int i) { return {-0.3f + 0.06f * static_cast<float>(i % 10), 1.3f, -20.0f}; }

void BM_HitBoxRay(benchmark::State& state) {
  Target target;
  Engine::Physics::RaycastHit hit;
  int i = 0, hits = 0;
  const long before = Bench::AllocationCount();
  for (auto _ : state) {
    hits += Engine::Physics::Raycast(Origin(i++), {0, 0, 1}, &hit, 100.0f, kPlayerMask) && hit.collider;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["allocs_per_ray"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitBoxRay);

void BM_HitOnTheBody(benchmark::State& state) {
  Target target;
  Engine::Physics::RaycastHit hit;
  DamageData shot;
  shot.Damage = 0.0f;  // the full path runs, the player lives on
  shot.From = "Bench";
  int i = 0;
  const long before = Bench::AllocationCount();
  for (auto _ : state) {
    if (Engine::Physics::Raycast(Origin(i++), {0, 0, 1}, &hit, 100.0f, kPlayerMask) && hit.collider) {
      if (auto* part = hit.collider->gameObject().GetComponent<zn_BodyPart>()) part->ReceiveDamage(shot);
    }
  }
  state.counters["allocs_per_hit"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitOnTheBody);

}  // namespace
