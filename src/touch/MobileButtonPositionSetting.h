#pragma once
// Makes a HUD button movable while the button layout mode is on: an invisible cover over the
// button that takes the drag, moves the button's anchored position with the pointer and records
// where it was left. Removing the cover ends the mode for that button; the button stays where it
// was put for as long as the HUD lives.
#include "platform/ui/Node.h"

namespace Engine::UI {
class Canvas;
}

class MobileButtonPositionSetting : public Engine::UI::Node {
 public:
  MobileButtonPositionSetting();

  void SetCanvas(Engine::UI::Canvas* canvas) { _canvas = canvas; }
  // The button's anchored position after the last drag.
  glm::vec2 ElementPosition() const { return _elementPosition; }

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const Engine::UI::PointerEvent& e) override;
  void OnEndDrag(const Engine::UI::PointerEvent& e) override;

 private:
  Engine::UI::Canvas* _canvas = nullptr;
  glm::vec2 _elementPosition{0.0f};
};
