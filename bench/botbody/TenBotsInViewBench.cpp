// The whole frame of a battle on Town with ten armed bots in view of the player (the lineup of
// `korvex --lineup 10`: bodies, weapons, walkers, a ragdoll): the game's step, the scene collected
// for the cameras, drawn by the GL backend and read back so the frame is finished. One benchmark
// iteration is one frame; the median and 95th percentile frame times and the draw calls are
// counters, beside the CPU time of the whole process per frame (the software rasteriser's threads
// included), which varies less than wall time on a busy machine. With KORVEX_BENCH_FRAME_PNG set
// the last frame is written there, to check that a faster frame still looks the same.
// Run by bench/botbody/ten-bots-in-view, which starts the virtual display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "game/BattleScene.h"
#include "game/GameApp.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Camera.h"
#include "platform/render/Components.h"
#include "platform/render/UiDrawList.h"
#include "platform/window/DesktopDisplay.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 90;  // the lineup stands, the shot bot has fallen

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

void BM_TenBotsInViewFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::WindowOptions window;
  window.width = static_cast<int>(state.range(0));
  window.height = static_cast<int>(state.range(1));
  window.hidden = true;
  window.vsync = false;
  auto display = Engine::DesktopDisplay::Open(window);
  if (!display) {
    state.SkipWithError("no GL context");
    return;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "korvex-bench-botbody";
  std::filesystem::remove_all(data);
  Korvex::LaunchSettings settings;
  settings.dataDir = data;
  settings.contentDir = KORVEX_CONTENT_DIR;
  settings.seed = 1;
  settings.logToFile = false;
  settings.firstScene = "Town";
  settings.lineup = 10;
  {
    Korvex::GameApp app(settings);
    app.Boot();
    Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
    Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Null);
    app.Loop().AddSystem(Engine::InputSystem::Instance());
    app.Loop().AddSystem(Engine::Audio::AudioSystem::Instance());
    Engine::Render::Camera::SetScreenSize(display->Viewport());
    app.Presentation().Canvas().SetScreenSize(
        {static_cast<float>(display->Viewport().width), static_cast<float>(display->Viewport().height)});
    Engine::Render::SceneCollector collector;
    Engine::Render::UiDrawList ui;
    std::vector<std::uint8_t> pixels;
    auto frame = [&] {
      app.Step(kFrameSeconds);
      Engine::Render::Frame f;
      collector.Collect(f);
      if (const auto* look = Engine::World::Current().FindObjectOfType<Korvex::SceneLook>()) {
        f.lighting = look->lighting;
        f.clearColor = look->clearColor;
      }
      f.particles = &app.Presentation().Particles();
      ui.Clear();
      app.Presentation().Canvas().Draw(ui);
      f.ui = &ui;
      display->Render(f);
      display->Renderer().ReadPixels(display->Viewport(), pixels);  // waits for the frame to finish
      display->Present();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> times;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      times.push_back(seconds * 1000.0);
      state.SetIterationTime(seconds);
    }
    const double cpuPerFrame = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(times.size());
    const double median = Percentile(times, 0.5);
    state.counters["median_ms"] = median;
    state.counters["median_fps"] = 1000.0 / median;
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["cpu_ms"] = cpuPerFrame * 1000.0;
    state.counters["draw_calls"] = display->Renderer().LastStats().drawCalls;
    state.counters["triangles"] = display->Renderer().LastStats().triangles;
    if (const char* png = std::getenv("KORVEX_BENCH_FRAME_PNG")) {
      Engine::Render::WritePng(png, display->Viewport().width, display->Viewport().height, pixels);
    }
    app.Loop().RemoveSystem(Engine::Audio::AudioSystem::Instance());
    app.Loop().RemoveSystem(Engine::InputSystem::Instance());
    app.Shutdown();
  }
  std::filesystem::remove_all(data);
}
// Targets: at 640x360 a median of at least 120 fps and a 95th percentile of at most 16 ms; at
// 1280x720 at least 60 fps.
BENCHMARK(BM_TenBotsInViewFrame)
    ->Args({640, 360})
    ->Args({1280, 720})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
