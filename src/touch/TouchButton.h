#pragma once
// One on-screen button of the touch HUD: a round-cornered pad with a caption that reports the
// finger pressing it and its release. The canvas sends the release to the pressed button even when
// the finger has slid off it.
#include <functional>
#include <string>

#include "platform/ui/Image.h"

namespace Engine::UI {
class Label;
}

class TouchButton : public Engine::UI::Image {
 public:
  TouchButton(std::string name, const std::string& caption, glm::vec4 color);

  // Called with the finger (pointer) id.
  std::function<void(int)> onDown;
  std::function<void(int)> onUp;
  bool Held() const { return held_ > 0; }
  // Forgets the fingers on it, as when the button is hidden under them.
  void Release();

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const Engine::UI::PointerEvent& e) override;
  void OnPointerUp(const Engine::UI::PointerEvent& e) override;

 private:
  int held_ = 0;  // fingers on it
  glm::vec4 color_;
};
