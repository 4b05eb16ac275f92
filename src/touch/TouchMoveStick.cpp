/*
 * Turns one finger's drag into virtual movement axes and a run button for the input system. A
 * press places the base under the finger, drags go through Follow to Hold, and lifting the finger
 * ends in Release, which zeroes the input.
 */
#include "touch/TouchMoveStick.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/ui/Sprite.h"

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr const char* kMoveX = "MoveX";
constexpr const char* kMoveY = "MoveY";
constexpr const char* kRun = "Run";

const glm::vec4 kBaseColor{0.1f, 0.1f, 0.12f, 0.35f};
const glm::vec4 kKnobColor{0.85f, 0.85f, 0.9f, 0.55f};

Image& Disc(Engine::UI::Node& parent, const char* name, glm::vec2 anchor, float diameter, glm::vec4 color) {
  Image& disc = parent.AddChild<Image>(name, color);
  disc.sprite = Engine::UI::DefaultSprites::Circle();
  disc.rect = RectTransform::Fixed(anchor, glm::vec2(0.0f), glm::vec2(diameter));
  disc.raycastTarget = false;
  return disc;
}

}  // namespace

// Rescales the travel outside the dead zone to 0..1, so movement starts smoothly at its edge. With
// radius 100 and deadZone 0.2, an offset of (60, 0) has reach 0.6 and strength 0.4 / 0.8, giving
// (0.5, 0). deadZone must be below 1.
glm::vec2 StickAxes(glm::vec2 offset, float radius, float deadZone) {
  const float length = glm::length(offset);
  if (radius <= 0.0f || length <= deadZone * radius) return glm::vec2(0.0f);
  const float reach = std::min(length / radius, 1.0f);
  const float strength = (reach - deadZone) / (1.0f - deadZone);
  return offset / length * strength;
}

TouchMoveStick::TouchMoveStick() : Node("MoveStick") {
  // The area a finger may land in: the lower left, clear of the health panel below it.
  rect = RectTransform::Stretch(0.0f, 130.0f, 0.0f, 0.0f);
  rect.anchorMax = {0.4f, 0.62f};
  raycastTarget = true;
  base_ = &Disc(*this, "Base", glm::vec2(0.0f), 2.0f * radius, kBaseColor);
  knob_ = &Disc(*base_, "Knob", glm::vec2(0.5f), 0.9f * radius, kKnobColor);
  base_->rect.anchoredPosition = restPosition;
}

void TouchMoveStick::OnPointerDown(const Engine::UI::PointerEvent& e) {
  if (finger_ != kNoFinger) return;  // one finger steers the stick
  finger_ = e.pointerId;
  // Converts the finger's position to the area's lower left corner, where the base is anchored.
  base_->rect.anchoredPosition = e.position - WorldRect().min;
  knob_->rect.anchoredPosition = glm::vec2(0.0f);
}

void TouchMoveStick::OnDrag(const Engine::UI::PointerEvent& e) {
  if (e.pointerId == finger_) Follow(e.position);
}

void TouchMoveStick::OnPointerUp(const Engine::UI::PointerEvent& e) {
  if (e.pointerId == finger_) Release();
}

void TouchMoveStick::OnEndDrag(const Engine::UI::PointerEvent& e) {
  if (e.pointerId == finger_) Release();
}

void TouchMoveStick::Follow(glm::vec2 position) {
  const glm::vec2 offset = position - BaseCentre();
  const float length = glm::length(offset);
  // Only the drawn knob is held at the rim; the run test below uses the full offset, and StickAxes
  // does its own capping.
  knob_->rect.anchoredPosition = length > radius ? offset / length * radius : offset;
  Hold(StickAxes(offset, radius, deadZone), offset.y > runBeyond * radius);
}

// Both pointer-up and end-of-drag may lead here. `held` is read before the finger is cleared, so a
// repeated call leaves the virtual input alone.
void TouchMoveStick::Release() {
  const bool held = finger_ != kNoFinger;
  finger_ = kNoFinger;
  if (base_) {
    base_->rect.anchoredPosition = restPosition;
    knob_->rect.anchoredPosition = glm::vec2(0.0f);
  }
  if (held) Hold(glm::vec2(0.0f), false);
}

void TouchMoveStick::Hold(glm::vec2 axes, bool running) {
  axes_ = axes;
  Engine::Input::SetVirtualAxis(kMoveX, axes.x);
  Engine::Input::SetVirtualAxis(kMoveY, axes.y);
  // Sent only on a change, so the button is not pressed anew with every drag event.
  if (running != running_) Engine::Input::SetVirtualButton(kRun, running);
  running_ = running;
}
