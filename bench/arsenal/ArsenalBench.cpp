// The menu windows of the arsenal and of progression: building them all when the menu scene starts,
// one frame of the arsenal with a record of every weapon (the frame loop, the canvas's layout and
// draw list, the scene's cameras and meshes), and a frame in which the selected weapon changes
// (details, tile and the model on the stand rebuilt). Allocations per frame are reported.
#include <benchmark/benchmark.h>

#include <memory>

#include "arsenal/ArsenalWindow.h"
#include "catalogue/BattlePassItems.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "inventory/InventorySystem.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "progressionwindows/ProgressionWindows.h"
#include "support/AllocationCounter.h"
#include "support/MenuBenchWorld.h"

namespace {

using namespace Source::Scripts::UI;
using Windows::Arsenal::ArsenalWindow;

constexpr float kFrame = 1.0f / 60.0f;

class EmptyBottom final : public BaseWindow {
 public:
  std::string_view Name() const override { return "Bottom"; }

 protected:
  void Build(Engine::UI::Node&) override {}
};

// The menu scene of the shipped content with every window of these folders, on a phone-wide screen.
struct MenuScene : Bench::MenuBenchWorld {
  MenuScene() : MenuBenchWorld({2400, 1080}) {
    WindowTemplates::Add<EmptyBottom>();
    Windows::Arsenal::RegisterArsenalWindow();
    Windows::RegisterProgressionWindows();
    WindowTemplates::Add<RewardPopup>();
    WindowTemplates::SetBottomWindow("Bottom");
    Engine::SceneManager::Register("MainMenu", [] { Engine::GameObject::Create("WindowManager").AddComponent<WindowManager>(); });
    // The catalogue and the player's records are read once, outside the timed parts.
    auto& inventory = Source::Scripts::Inventory::InventorySystem::Instance();
    for (const zn_GunInfo& weapon : WeaponData::Instance().allWeapons) inventory.AddWeapon(weapon.id);
    (void)Source::Scripts::BattlePass::BattlePassItems::Instance();
  }
};

void BM_BuildMenuWindows(benchmark::State& state) {
  MenuScene scene;
  for (auto _ : state) {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    benchmark::DoNotOptimize(WindowManager::Instance());
    state.PauseTiming();
    Engine::SceneManager::LoadSceneImmediate("Empty");
    scene.loop->Step(kFrame);  // the windows' nodes are freed by the canvas's next pass
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildMenuWindows)->Unit(benchmark::kMillisecond);

struct OpenArsenal : MenuScene {
  Engine::Render::SceneCollector collector;
  Engine::Render::Frame frame;
  Engine::Render::UiDrawList ui;
  ArsenalWindow* arsenal = nullptr;

  OpenArsenal() {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    Frame();  // the bottom window is shown on the first frame
    arsenal = WindowManager::Instance()->ShowWindow<ArsenalWindow>();
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() {
    loop->Step(kFrame);
    collector.Collect(frame);
    ui.Clear();
    presentation->Canvas().Draw(ui);
    benchmark::DoNotOptimize(ui.Vertices().data());
  }
};

void BM_ArsenalFrameWithAllWeapons(benchmark::State& state) {
  OpenArsenal scene;
  const long before = Bench::AllocationCount();
  for (auto _ : state) scene.Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["tiles"] = static_cast<double>(scene.arsenal->Model().Tiles().size());
  state.counters["ui vertices"] = static_cast<double>(scene.ui.Vertices().size());
  state.counters["meshes"] = static_cast<double>(scene.frame.world ? scene.frame.world->items.size() : 0);
}
BENCHMARK(BM_ArsenalFrameWithAllWeapons)->Unit(benchmark::kMicrosecond);

void BM_ArsenalSelectingAnotherWeapon(benchmark::State& state) {
  OpenArsenal scene;
  const auto& tiles = scene.arsenal->Model().Tiles();
  std::size_t next = 0;
  for (auto _ : state) {
    scene.arsenal->Model().OnItemClick(tiles[next++ % tiles.size()]->id());
    scene.Frame();
  }
}
BENCHMARK(BM_ArsenalSelectingAnotherWeapon)->Unit(benchmark::kMicrosecond);

}  // namespace
