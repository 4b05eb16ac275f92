// The menu scene as the game builds it: the stage with the menu character and every window of the
// menus, the arsenal and the progression windows, built once when the scene starts; and one frame
// of the main menu (the frame loop, the canvas's layout and draw list, the stage's cameras and
// meshes). Allocations per frame are reported.
#include <benchmark/benchmark.h>

#include <memory>

#include "arsenal/ArsenalWindow.h"
#include "mainmenu/MenuScene.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "progressionwindows/ProgressionWindows.h"
#include "startup/EntryPoint.h"
#include "support/AllocationCounter.h"
#include "support/MenuBenchWorld.h"

namespace {

using namespace Source::Scripts::UI;

constexpr float kFrame = 1.0f / 60.0f;

struct MenuWorld : Bench::MenuBenchWorld {
  MenuWorld() : MenuBenchWorld({1280, 720}) {
    // The main menu asks the shared services (the advert quota reads the configuration).
    Source::Scripts::Data::InstallExternalHooks();
    RegisterMenuWindows();
    Windows::Arsenal::RegisterArsenalWindow();
    Windows::RegisterProgressionWindows();
    RegisterMenuScene();
  }
};

void BM_BuildMenuSceneWithEveryWindow(benchmark::State& state) {
  MenuWorld menu;
  // The catalogue, the table and the player's records are read once, outside the timed part.
  Engine::SceneManager::LoadSceneImmediate("MainMenu");
  menu.loop->Step(kFrame);
  for (auto _ : state) {
    state.PauseTiming();
    Engine::SceneManager::LoadSceneImmediate("Empty");
    menu.loop->Step(kFrame);  // the windows' nodes are freed by the canvas's next pass
    state.ResumeTiming();
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    benchmark::DoNotOptimize(WindowManager::Instance());
  }
  state.counters["windows"] = static_cast<double>(WindowManager::Instance()->Windows().size());
}
BENCHMARK(BM_BuildMenuSceneWithEveryWindow)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
  MenuWorld menu;
  Engine::SceneManager::LoadSceneImmediate("MainMenu");
  Engine::Render::SceneCollector collector;
  Engine::Render::Frame frame;
  Engine::Render::UiDrawList ui;
  auto step = [&] {
    menu.loop->Step(kFrame);
    collector.Collect(frame);
    ui.Clear();
    menu.presentation->Canvas().Draw(ui);
    benchmark::DoNotOptimize(ui.Vertices().data());
  };
  for (int i = 0; i < 5; ++i) step();
  const long before = Bench::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocations/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
