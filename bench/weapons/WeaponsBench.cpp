// The player's weapons in a frame: a held machine gun firing at a wall 40 m away (bullets flying,
// hitting, going back to the pool), the same with what the player sees (the animated first-person
// model, muzzle flashes, shells, impacts, tracers, the frame collected and handed to the null
// renderer), and 500 bullets in flight at once. All report allocations per frame; the hot path's
// target is none.
#include <benchmark/benchmark.h>

#include <memory>

#include "match/zn_GameManager.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsBenchScene.h"
#include "weapons/WeaponEffects.h"
#include "weapons/WeaponTemplates.h"
#include "weapons/zn_Bullet.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMachineGun = 8;

// A floor, a wall ahead, the battle's pools and a player whose holder carries one machine gun.
struct Range : Bench::PhysicsBenchScene {
  Engine::Ref<zn_GunManager> manager;
  Engine::Ref<zn_Gun> gun;

  Range() : PhysicsBenchScene(KORVEX_CONTENT_DIR) {
    Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
    loop->AddSystem(Engine::InputSystem::Instance());
    Weapons::RegisterTemplates();
    Bench::Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
    Bench::Box("Wall", {0.0f, 2.0f, 40.0f}, {40.0f, 4.0f, 1.0f});
    Engine::GameObject& game = Engine::GameObject::Create("Game");
    auto& gameManager = game.AddComponent<zn_GameManager>();
    game.AddComponent<zn_ObjectPooling>().AddPool(std::string(zn_GunManager::kBulletPool),
                                                  std::string(zn_GunManager::kBulletTemplate), 600);
    Engine::GameObject& player = Engine::GameObject::Create(gameManager.LocalName());
    Engine::GameObject& eye = Engine::GameObject::Create("Camera", &player.transform());
    eye.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto& camera = eye.AddComponent<Engine::Render::Camera>();
    Engine::GameObject& holder = Engine::GameObject::Create("Weapons", &eye.transform());
    auto& weaponCamera = holder.AddComponent<Engine::Render::Camera>();
    manager = holder.AddComponent<zn_GunManager>();
    manager->playerCamera = camera;
    manager->weaponCamera = weaponCamera;
    manager->playerRoot = player;
    gameManager.LocalActor->Actor = player;
    gun = manager->CreateWeapon(kMachineGun);
    manager->PlayerEquip.emplace_back(gun.Get());
    manager->ChangeCurrentWeaponTo(gun.Get());
    loop->Run(1.0f, kFrame);
  }
};

void MachineGunFrame(benchmark::State& state) {
  Range range;
  range.gun->ammo.bulletsLeft = 1 << 30;
  Engine::Input::SetVirtualButton("Fire", true);
  range.loop->Run(2.0f, kFrame);  // the pool has grown to what a held trigger needs
  long shots = 0;
  auto counting = zn_EventHandler::Fired().Subscribe([&shots](zn_Gun&) { ++shots; });
  const long before = Bench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    range.loop->Step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["shots_per_second"] = static_cast<double>(shots) / (static_cast<double>(frames) * kFrame);
}
BENCHMARK(MachineGunFrame)->Unit(benchmark::kMicrosecond);

// The same trigger held with everything the player sees: the presentation runs (particles, HUD
// layout), each bullet also leaves a tracer, and the frame goes through the collector to the null
// renderer.
void MachineGunFrameWithEffects(benchmark::State& state) {
  Engine::Presentation presentation;
  Range range;
  range.loop->AddSystem(presentation);
  range.gun->ammo.bulletsLeft = 1 << 30;
  // Tracers are a game setting that ships off; the bullets' effect is emitted here alongside.
  auto tracers = zn_EventHandler::Fired().Subscribe([](zn_Gun& gun) {
    Weapons::EmitTracer(gun.MuzzlePosition(), gun.MuzzlePosition() + gun.transform().Forward() * 3.0f);
  });
  Engine::Render::SceneCollector collector;
  Engine::Render::NullRenderer renderer;
  Engine::Render::UiDrawList ui;
  Engine::Render::Frame frame;
  auto render = [&] {
    collector.Collect(frame);
    frame.particles = &presentation.Particles();
    presentation.Canvas().BuildDrawList(ui);
    frame.ui = &ui;
    renderer.Render(frame, {1280, 720});
  };
  Engine::Input::SetVirtualButton("Fire", true);
  for (int i = 0; i < 120; ++i) {  // pools, lists and particles grown to what a held trigger needs
    range.loop->Step(kFrame);
    render();
  }
  const long before = Bench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    range.loop->Step(kFrame);
    render();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["particles"] = static_cast<double>(presentation.Particles().Count());
  state.counters["draw_calls"] = renderer.LastStats().drawCalls;
  range.loop->RemoveSystem(presentation);
}
BENCHMARK(MachineGunFrameWithEffects)->Unit(benchmark::kMicrosecond);

void BulletsInFlight(benchmark::State& state) {
  Range range;
  const int count = static_cast<int>(state.range(0));
  auto record = std::make_shared<BulletData>();
  record->Speed = 1.0f;  // slow: they stay in the air for the whole run
  std::vector<Engine::Ref<zn_Bullet>> bullets(static_cast<std::size_t>(count));
  auto launch = [&](int i) {
    const float x = static_cast<float>(i % 25) - 12.0f;
    const float y = 0.5f + static_cast<float>(i / 25) * 0.1f;
    zn_Bullet* bullet = zn_Bullet::Take("bullet", {x, y, 0.0f}, Engine::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    bullet->SetUp(record);
    bullets[static_cast<std::size_t>(i)] = bullet;
  };
  for (int i = 0; i < count; ++i) launch(i);
  const long before = Bench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    // Keep 500 up: a bullet goes back to the pool at the end of its life.
    for (int i = 0; i < count; ++i) {
      if (!bullets[static_cast<std::size_t>(i)]->Flying()) launch(i);
    }
    range.loop->Step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BulletsInFlight)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
