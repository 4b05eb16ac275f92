#pragma once
// What the game shows besides the world's meshes: the UI canvas, split into layers, and the
// billboard particles. The composition root creates one per game and adds it to the frame loop;
// it exists in headless runs too (layout computed when read, particles simulated, nothing drawn), so game
// code can emit a muzzle flash or open a window, and tests can press buttons with scripted
// pointer input. A front end with a screen sets the canvas's screen size and draws both.
//
//   game:  if (Engine::Presentation* p = Engine::Presentation::Current())
//            p->Particles().Emit(Engine::Render::ParticleEffect::MuzzleFlash, muzzle, forward);
//          auto& hud = Engine::Presentation::Current()->Layer(Engine::UiLayer::Hud).AddChild<…>();
#include <array>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Particles.h"
#include "platform/ui/Canvas.h"

namespace Engine {

// The canvas's layers, bottom first: a later layer draws over and takes the pointer before an
// earlier one. Each is a full-screen node that is not itself a pointer target.
enum class UiLayer {
  WorldMarkers,  // markers that follow world positions (health bars, dead-body markers)
  Hud,           // the battle HUD: sight, buttons, counters, minimap
  Windows,       // menu windows and full screens (the start screen, the window stack)
  Popups,        // dialogs over the windows (confirmation, rewards, update notice)
  Overlay,       // sliding messages, fades, debug text
};
inline constexpr std::size_t kUiLayerCount = static_cast<std::size_t>(UiLayer::Overlay) + 1;

class Presentation final : public FrameSystem {
 public:
  Presentation();
  // Becomes the current presentation while it lives; the previous one is current again after.
  ~Presentation() override;
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // The game's presentation, or null where no game runs (unit tests of single components).
  static Presentation* Current();

  UI::Canvas& Canvas() { return canvas_; }
  UI::Node& Layer(UiLayer layer) { return *layers_[static_cast<std::size_t>(layer)]; }
  Render::ParticleSystem& Particles() { return particles_; }
  const Render::ParticleSystem& Particles() const { return particles_; }

  // Raised in the render phase before the canvas's layout is brought up to date: screens that
  // mirror game state update their nodes here.
  Event<> BeforeLayout;

  // Hands the frame's mouse, touch and wheel input to the canvas (after every system polled).
  void AfterInput() override;
  // Advances the particles by the frame's game time and marks the canvas's layout out of date
  // (laid out again when read or drawn).
  void Render() override;

 private:
  void RoutePointer();
  void RouteTouches();

  UI::Canvas canvas_;
  std::array<UI::Node*, kUiLayerCount> layers_{};
  Render::ParticleSystem particles_;
  glm::vec2 lastMouse_{0.0f};
  Presentation* previous_;
  // Particles of a scene being left would hang in the air of the next one.
  Subscription clearOnUnload_;
};

}  // namespace Engine
