/*
 * Ties the UI canvas and the particles to the frame loop. Construction builds one full-screen node
 * per layer and makes the object the current one; each frame AfterInput turns polled mouse and
 * touch state into canvas pointer events, and Render advances the particles, lets listeners update
 * nodes and then marks the layout stale. Instances nest through previous_, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/presentation/Presentation.h"

#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

Presentation* g_current = nullptr;

// Indexed by UiLayer, so the order must match the enum; a missing name would leave a null pointer
// here.
constexpr std::array<const char*, kUiLayerCount> kLayerNames = {"WorldMarkers", "Hud", "Windows", "Popups", "Overlay"};

}  // namespace

Presentation::Presentation() : previous_(g_current) {
  for (std::size_t i = 0; i < kUiLayerCount; ++i) {
    UI::Node& layer = canvas_.AddChild<UI::Node>(kLayerNames[i]);
    layer.rect = UI::RectTransform::Stretch();
    layers_[i] = &layer;
  }
  clearOnUnload_ = SceneManager::SceneUnloading().Subscribe([this](const std::string&) { particles_.Clear(); });
  g_current = this;
}

Presentation::~Presentation() { g_current = previous_; }

Presentation* Presentation::Current() { return g_current; }

void Presentation::AfterInput() {
  RoutePointer();
  RouteTouches();
}

void Presentation::RoutePointer() {
  using UI::PointerPhase;
  // Input reports pixels from the bottom-left, the canvas from the top-left.
  const Vector2 pixels = Input::MousePosition();
  // On a 1080-pixel-high canvas, an input y of 100 becomes 980.
  const glm::vec2 mouse(pixels.x, canvas_.ScreenSize().y - pixels.y);
  // The mouse uses pointer id -1, touches their fingerId. Down and Up are tested separately, so a
  // click that starts and ends within one frame still sends both, in that order.
  if (Input::GetMouseButtonDown(0)) canvas_.HandlePointer({-1, PointerPhase::Down, mouse});
  else if (Input::GetMouseButton(0) && mouse != lastMouse_) canvas_.HandlePointer({-1, PointerPhase::Move, mouse});
  if (Input::GetMouseButtonUp(0)) canvas_.HandlePointer({-1, PointerPhase::Up, mouse});
  lastMouse_ = mouse;
  if (const float wheel = Input::MouseScrollDelta().y; wheel != 0.0f) canvas_.HandleScroll(mouse, wheel);
}

void Presentation::RouteTouches() {
  using UI::PointerPhase;
  const float height = canvas_.ScreenSize().y;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& touch = Input::GetTouch(i);
    const glm::vec2 at(touch.position.x, height - touch.position.y);
    switch (touch.phase) {
      case TouchPhase::Began: canvas_.HandlePointer({touch.fingerId, PointerPhase::Down, at}); break;
      case TouchPhase::Moved: canvas_.HandlePointer({touch.fingerId, PointerPhase::Move, at}); break;
      case TouchPhase::Ended: canvas_.HandlePointer({touch.fingerId, PointerPhase::Up, at}); break;
      case TouchPhase::Canceled: canvas_.HandlePointer({touch.fingerId, PointerPhase::Cancel, at}); break;
      case TouchPhase::Stationary: break;
    }
  }
}

void Presentation::Render() {
  particles_.Update(Time::DeltaTime());
  // Must come before the invalidation, so that what listeners change is part of the next layout.
  BeforeLayout.Raise();
  // Laid out when first read or drawn: a headless frame draws nothing and usually reads nothing.
  canvas_.InvalidateLayout();
}

}  // namespace Engine
