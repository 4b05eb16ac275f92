// Frames per second of an arena-like scene under the GL backend (on this machine: Mesa's
// software rasteriser, so the figure is informational), and the CPU-side costs that do not
// depend on the GPU: projecting points for HUD markers and simulating particles.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Particles.h"
#include "platform/window/DesktopDisplay.h"

namespace {

using namespace Engine::Render;

// Measures a whole frame drawn through a hidden window, the projection of one point, and a
// particle update. Arena builds the scene once, and the frame benchmark hands its lists and
// particles to a Frame by pointer, so the arena must stay alive while frames are drawn. Positions
// come from arithmetic on loop indices, so each run draws the same crates, ramps and capsules.
struct Arena {
  MeshPtr box = Primitives::Box({1, 1, 1});
  MeshPtr ramp = Primitives::Ramp({4, 2, 6});
  MeshPtr capsule = Primitives::Capsule(0.4f, 1.8f);
  MeshPtr gun = Primitives::Box({0.08f, 0.12f, 0.5f});
  // The lists are filled with raw mesh pointers, so the mesh members above must outlive them;
  // declared earlier, they are destroyed later.
  SceneList world, weapon;
  ParticleSystem particles{2048};

  Arena() {
    Material floor;
    floor.texture = ProceduralTexture::Checker;
    floor.color = {0.6f, 0.6f, 0.55f, 1.0f};
    floor.secondColor = {0.45f, 0.45f, 0.4f, 1.0f};
    // The scale acts on the mesh before the translation, so the offset stays in world units.
    world.Add(box.get(), floor, glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), {80, 1, 80}));
    Material wall;
    wall.texture = ProceduralTexture::Noise;
    wall.textureScale = 2.0f;
    for (int i = 0; i < 150; ++i) {  // crates and walls
      // 37 and 53 share no factor with 70, so 70 crates in a row get 70 different places before
      // the pattern repeats. Crates 1 and 71 both stand at x = 2, z = 18, but with height scales 3
      // and 4.
      const float x = static_cast<float>((i * 37) % 70) - 35.0f, z = static_cast<float>((i * 53) % 70) - 35.0f;
      world.Add(box.get(), wall, glm::scale(glm::translate(glm::mat4(1.0f), {x, 1, z}), {2, 2 + static_cast<float>(i % 3), 2}));
    }
    for (int i = 0; i < 10; ++i) world.Add(ramp.get(), wall, glm::translate(glm::mat4(1.0f), {static_cast<float>(i * 6 - 30), 1, 20}));
    Material bot;
    bot.color = {0.8f, 0.2f, 0.2f, 1.0f};
    for (int i = 0; i < 9; ++i) world.Add(capsule.get(), bot, glm::translate(glm::mat4(1.0f), {static_cast<float>(i * 3 - 12), 0.9f, 10}));
    Material metal;
    metal.color = {0.2f, 0.2f, 0.22f, 1.0f};
    weapon.Add(gun.get(), metal, glm::translate(glm::mat4(1.0f), {0.25f, 1.45f, 0.5f}));
  }
};

void BM_ArenaFrame(benchmark::State& state) {
  // Must run before the window opens, since SDL reads the variable when its video starts. A
  // display or driver already chosen is left alone.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::WindowOptions options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.hidden = true;
  // With vsync on, Present could wait for the screen's refresh, and the fps would show that rate
  // instead of the drawing cost.
  options.vsync = false;
  auto display = Engine::DesktopDisplay::Open(options);
  if (!display) {
    state.SkipWithError("no GL context");
    return;
  }
  Arena arena;
  Frame frame;
  frame.camera.position = {0, 1.6f, -30};
  frame.world = &arena.world;
  frame.weapon = &arena.weapon;
  // Copied after the position is set, so the weapon is seen from the same place and only its field
  // of view differs.
  frame.weaponCamera = frame.camera;
  frame.weaponCamera->fieldOfView = 50;
  frame.particles = &arena.particles;
  std::vector<std::uint8_t> pixels;
  for (auto _ : state) {
    // A burst every frame keeps particles in the scene being drawn.
    arena.particles.Emit(ParticleEffect::Sparks, {0, 1, 0}, {0, 1, 0});
    arena.particles.Update(1.0f / 60.0f);
    display->Render(frame);
    display->Renderer().ReadPixels(display->Viewport(), pixels);  // waits for the frame to finish
    display->Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // These counts describe the last frame drawn, not an average.
  state.counters["draw_calls"] = display->Renderer().LastStats().drawCalls;
  state.counters["triangles"] = display->Renderer().LastStats().triangles;
}
BENCHMARK(BM_ArenaFrame)->Args({640, 360})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldToScreen(benchmark::State& state) {
  CameraParams camera;
  camera.position = {1, 2, 3};
  const Viewport viewport{1920, 1080};
  glm::vec3 p(0, 0, 20);
  for (auto _ : state) {
    // Moving the point gives each projection a new input, so the result cannot be computed once
    // and reused.
    p.x += 0.001f;
    benchmark::DoNotOptimize(WorldToScreenPoint(camera, viewport, p));
  }
}
BENCHMARK(BM_WorldToScreen);

void BM_ParticleUpdate(benchmark::State& state) {
  ParticleSystem system(4096);
  EmitterSettings s = EmitterSettings::Preset(ParticleEffect::Explosion);
  // At 1/60 s per update such a particle lasts about 60 million updates, so none should expire
  // during a run and the count read after the loop holds for every update. The 4,000 emitted fit
  // the capacity of 4,096.
  s.lifetimeMin = s.lifetimeMax = 1e6f;
  s.count = 4000;
  system.Emit(s, {}, {0, 1, 0});
  for (auto _ : state) system.Update(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(system.Count()));
}
BENCHMARK(BM_ParticleUpdate);

}  // namespace
