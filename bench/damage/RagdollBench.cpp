// A dead body's fall: a character body built as the bots' are, released as a ragdoll onto a floor
// of map triangles and simulated for as long as a bot's ragdoll may fall before it is frozen where
// it lies. One iteration is one whole fall; "per step" is the cost of one fixed physics step with
// one falling body, what a match pays for every death that is still settling.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "damage/CharacterBodyLayout.h"
#include "damage/CharacterBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsBenchScene.h"

namespace {

constexpr float kStep = Engine::Physics::PhysicsWorld::kFixedStep;
constexpr int kFallSteps = 125;  // 2.5 s, the longest a bot's body falls unfrozen

// A 40 m square floor of 4 m cells, two triangles each, as a map's ground is meshed.
std::shared_ptr<Engine::Physics::TriangleMesh> Floor() {
  auto mesh = std::make_shared<Engine::Physics::TriangleMesh>();
  constexpr int kCells = 10;
  constexpr float kCell = 4.0f;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      mesh->vertices.push_back({(static_cast<float>(x) - kCells / 2.0f) * kCell, 0.0f,
                                (static_cast<float>(z) - kCells / 2.0f) * kCell});
    }
  }
  for (std::uint32_t z = 0; z < kCells; ++z) {
    for (std::uint32_t x = 0; x < kCells; ++x) {
      const std::uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
  }
  return mesh;
}

struct FallScene : Bench::PhysicsBenchScene {
  std::vector<Engine::Ref<Engine::Rigidbody>> limbs;

  FallScene() : PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    Engine::GameObject::Create("Ground").AddComponent<Engine::MeshCollider>().sharedMesh = Floor();
    Engine::GameObject& root = Engine::GameObject::Create("Bot");
    Engine::GameObject& body =
        BuildCharacterBody(root.transform(), CharacterBodyLayout::Instance(), Engine::Physics::Layer::HitBox);
    for (Engine::Transform* bone : body.transform().Children()) {
      if (auto* rigidbody = bone->gameObject().GetComponent<Engine::Rigidbody>()) limbs.emplace_back(*rigidbody);
    }
    loop->Step(kStep);  // the joints are made
  }
};

void BM_RagdollFall(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<FallScene>();
    state.ResumeTiming();
    RagdollRelease release;
    release.velocity = Engine::Vector3(1.5f, 0.0f, 0.0f);  // killed walking
    ReleaseRagdoll(scene->limbs, release);
    for (int i = 0; i < kFallSteps; ++i) scene->loop->Step(kStep);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["per step"] = benchmark::Counter(static_cast<double>(state.iterations() * kFallSteps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RagdollFall)->Unit(benchmark::kMillisecond);

}  // namespace
