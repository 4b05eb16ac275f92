// One explosion among 50 bodies standing within its radius, each a character body of one box per
// bone on the bots' hit-box layer with a health on its root, plus 50 loose ragdoll limbs (dynamic
// bodies the blast throws). Each iteration is one burst: the sphere query, the sight line to every body,
// the damage hand-off and the pushes. Reports bodies hurt and allocations per burst.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

#include "damage/CharacterBodyLayout.h"
#include "damage/CharacterBuilder.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsBenchScene.h"
#include "weapons/IBotAreaDamageable.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/zn_ExplosionDamage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBodies = 50;
constexpr float kRadius = 10.0f;

// A bot's health that only counts what reaches it.
struct CountingHealth : Engine::Component, IBotAreaDamageable {
  int hits = 0;
  void DoDamage(float, const std::string&, Engine::Vector3, int, bool, bool, int) override { ++hits; }
  void DoRepetingDamage(int, float, std::optional<DamageData>) override {}
  void CancelRepetingDamage() override {}
};

struct Crowd : Bench::PhysicsBenchScene {
  Engine::Ref<zn_ExplosionDamage> blast;

  Crowd() : PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    Weapons::RegisterProjectileTemplates();
    Bench::Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
    Engine::GameObject::Create("Game").AddComponent<zn_GameManager>();
    const CharacterBodyLayout& layout = CharacterBodyLayout::Instance();
    for (int i = 0; i < kBodies; ++i) {
      // Two rings within the radius, so every body is reached.
      const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / 25.0f;
      const float distance = i < 25 ? 4.0f : 8.0f;
      const Engine::Vector3 at{std::cos(angle) * distance, 0.0f, std::sin(angle) * distance};
      Engine::GameObject& bot = Engine::GameObject::Create("Bot" + std::to_string(i));
      bot.transform().SetPosition(at);
      BuildCharacterBody(bot.transform(), layout, Engine::Physics::Layer::HitBox);
      Engine::GameObject& aim = Engine::GameObject::Create(zn_GameManager::kAimTargetName, &bot.transform());
      aim.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
      bot.AddComponent<CountingHealth>();
      // Loose limbs of the dead lie about; they take the push and hide nobody.
      Engine::GameObject& limb = Bench::Box("Limb", at + Engine::Vector3{0.8f, 0.3f, 0.0f}, {0.5f, 0.5f, 0.5f});
      limb.SetLayer(Engine::Physics::Layer::Ragdoll);
      limb.AddComponent<Engine::Rigidbody>().SetMass(5.0f);
    }
    Engine::GameObject* made = Engine::Templates::Instantiate(Weapons::kExplosionTemplate);
    made->transform().SetPosition({0.0f, 0.05f, 0.0f});
    blast = made->GetComponent<zn_ExplosionDamage>();
    blast->explosionDamage = 1.0f;
    blast->explosionRadius = kRadius;
    loop->Run(1.0f, kFrame);  // bodies in the world, limbs settled
  }

  // One burst, as the explosion's first frame runs it.
  void Burst() {
    Engine::GameObject& object = blast->gameObject();
    object.SetActive(false);
    object.SetActive(true);
    blast->Update();
  }
};

void ExplosionAmongFiftyBodies(benchmark::State& state) {
  Crowd crowd;
  crowd.Burst();  // the query buffers grow to this crowd once
  const long before = Bench::AllocationCount();
  long bursts = 0;
  for (auto _ : state) {
    crowd.Burst();
    ++bursts;
  }
  state.counters["bodies_hurt"] = crowd.blast->HurtCount();

  state.counters["allocs_per_burst"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(bursts);
}
BENCHMARK(ExplosionAmongFiftyBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
