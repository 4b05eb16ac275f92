// Dead bodies falling on a shipped map, as a match drops them: a character body built as the bots'
// are, killed where the bots walk (standing, running, or by a grenade at its feet), released as a
// ragdoll and watched by BotRagdoll until it freezes the body where it lies. One iteration is one
// whole fall; "fall s" is how long a body was simulated before it was frozen, "timed out" the share
// of falls still moving when the longest fall ran out, and "per step" the cost of one fixed physics
// step with one falling body, what a match pays for every death that is still settling.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "botbody/BotRagdoll.h"
#include "damage/CharacterBodyLayout.h"
#include "damage/CharacterBuilder.h"
#include "damage/HumanBones.h"
#include "damage/HumanoidBody.h"
#include "maps/MapFile.h"
#include "maps/MapGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsBenchScene.h"

namespace {

using Engine::Vector3;
namespace Maps = Source::Scripts::Maps;

constexpr float kStep = Engine::Physics::PhysicsWorld::kFixedStep;
constexpr float kRunSpeed = 7.0f;  // m/s, a bot's run
// Frames after the longest fall before a body that never froze counts as stuck.
constexpr int kStepCap = static_cast<int>((BotRagdoll::kLongestFall + 1.0f) / kStep);

struct Kill {
  Vector3 at{0.0f};
  Vector3 velocity{0.0f};
  std::optional<Vector3> blastAt;
};

// Every way point of the map, in turn standing, running toward the next point, and blown up by a
// grenade that landed half a metre behind it.
std::vector<Kill> KillsAlongTheWays(const Maps::MapData& map) {
  std::vector<Kill> kills;
  for (const Maps::WayData& way : map.ways) {
    for (std::size_t i = 0; i < way.points.size(); ++i) {
      Kill kill;
      kill.at = way.points[i];
      const Vector3 toNext = way.points[(i + 1) % way.points.size()] - kill.at;
      const float length = glm::length(toNext);
      const Vector3 heading = length > 0.01f ? toNext / length : Vector3(0.0f, 0.0f, 1.0f);
      switch (kills.size() % 3) {
        case 1: kill.velocity = heading * kRunSpeed; break;
        case 2: kill.blastAt = kill.at - heading * 0.5f + Vector3(0.0f, 0.1f, 0.0f); break;
        default: break;
      }
      kills.push_back(kill);
    }
  }
  return kills;
}

struct MapFallScene : Bench::PhysicsBenchScene {
  Maps::MapData map;
  std::vector<Kill> kills;

  explicit MapFallScene(const std::string& name) : PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    map = *Maps::LoadMap(KORVEX_CONTENT_DIR, name).map;
    Maps::AddColliders(map, physics->World());
    kills = KillsAlongTheWays(map);
  }

  // A body standing at the kill's place, its ragdoll bound to its limbs as the bot builder binds it.
  BotRagdoll& Body(const Kill& kill) {
    Engine::GameObject& root = Engine::GameObject::Create("Bot");
    root.transform().SetPosition(kill.at);
    Engine::GameObject& body =
        BuildCharacterBody(root.transform(), CharacterBodyLayout::Instance(), Engine::Physics::Layer::HitBox);
    auto& ragdoll = root.AddComponent<BotRagdoll>();
    const auto* bones = body.GetComponent<HumanoidBody>();
    ragdoll.torso = bones->GetBoneTransform(HumanBodyBones::Spine);
    for (const BoneLayout& bone : CharacterBodyLayout::Instance().bones) {
      ragdoll.limbs.emplace_back(*bones->GetBoneTransform(bone.bone)->GetComponent<Engine::Rigidbody>());
    }
    return ragdoll;
  }
};

void BM_RagdollFall(benchmark::State& state) {
  const std::string name = Maps::ShippedMapNames()[static_cast<std::size_t>(state.range(0))];
  MapFallScene scene(name);
  std::size_t next = 0;
  long steps = 0, timedOut = 0, stuck = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Kill& kill = scene.kills[next++ % scene.kills.size()];
    BotRagdoll& ragdoll = scene.Body(kill);
    // Two frames of the living body's motion, from which the ragdoll takes its velocity.
    for (int i = 0; i < 2; ++i) {
      ragdoll.transform().SetPosition(ragdoll.transform().Position() + kill.velocity * kStep);
      scene.loop->Step(kStep);
    }
    state.ResumeTiming();
    ragdoll.Fall(kill.blastAt ? "Grenade" : "", kill.blastAt.value_or(kill.at));
    int fallSteps = 0;
    while (!ragdoll.Frozen() && fallSteps < kStepCap) {
      scene.loop->Step(kStep);
      ++fallSteps;
    }
    state.PauseTiming();
    steps += fallSteps;
    timedOut += fallSteps * kStep >= BotRagdoll::kLongestFall;
    stuck += !ragdoll.Frozen();
    Engine::Destroy(ragdoll.gameObject());
    scene.loop->Step(kStep);
    state.ResumeTiming();
  }
  const auto falls = static_cast<double>(state.iterations());
  state.SetLabel(name);
  state.counters["fall s"] = static_cast<double>(steps) * kStep / falls;
  state.counters["timed out"] = static_cast<double>(timedOut) / falls;
  state.counters["never froze"] = static_cast<double>(stuck);
  state.counters["per step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Warehouse and Town, the two maps the match figures are taken on; a fixed count of falls, so that
// instruction counts compare from run to run.
BENCHMARK(BM_RagdollFall)->Arg(0)->Arg(1)->Iterations(48)->Unit(benchmark::kMillisecond);

}  // namespace
