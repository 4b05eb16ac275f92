#pragma once
// A two-position switch: a whole-number slider from 0 (off) to 1 (on). Each position has its handle
// colour, its text colour and its localised text; every change, and every time the switch comes
// into view, raises StateChanged with the position.
#include <string>

#include "menus/AnimatedNode.h"
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class ToggleSlider final : public AnimatedNode {
 public:
  ToggleSlider(std::string name, std::string offKeyText, std::string onKeyText);

  glm::vec4 _offHandleColor = Look::Palette::Button;
  glm::vec4 _onHandleColor = Look::Palette::Accent;
  glm::vec4 _offTextColor = Look::Palette::TextDim;
  glm::vec4 _onTextColor = Look::Palette::Text;
  Engine::Event<bool> StateChanged;

  bool IsOn() const { return slider_->Value() >= 0.5f; }
  void SetState(bool on) { slider_->SetValue(on ? 1.0f : 0.0f); }
  Engine::UI::Slider& Slider() { return *slider_; }
  const Look::FittedLabel& Caption() const { return *caption_; }

 protected:
  void Tick(float, float) override {}
  void OnAppear() override { Announce(); }

 private:
  void Show();
  void Announce();

  std::string _offKeyText;
  std::string _onKeyText;
  Engine::UI::Slider* slider_ = nullptr;
  Look::FittedLabel* caption_ = nullptr;
  Engine::Subscription languageChanged_;
};

}  // namespace Source::Scripts::UI
