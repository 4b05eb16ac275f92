#include "menus/ToggleSlider.h"

#include "localization/LocalizationController.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

ToggleSlider::ToggleSlider(std::string name, std::string offKeyText, std::string onKeyText)
    : AnimatedNode(std::move(name)), _offKeyText(std::move(offKeyText)), _onKeyText(std::move(onKeyText)) {
  // The caption is placed against the handle's half, and the slider inside reads left to right in
  // every language: the switch as a whole does too, so the two never swap sides apart.
  readingOrder = Engine::UI::ReadingOrder::LeftToRight;
  slider_ = &AddChild<Engine::UI::Slider>("Slider");
  slider_->rect = RectTransform::Stretch();
  slider_->wholeNumbers = true;
  slider_->SetRange(0.0f, 1.0f);
  slider_->look = Engine::UI::Slider::Look::Switch;
  slider_->Background().color = Look::Palette::Track;
  caption_ = &Look::AddText(*this, "Caption", RectTransform::Stretch(Look::Spacing::Small, 0, Look::Spacing::Small, 0),
                            Look::TypeScale::Caption, _offTextColor);
  subscriptions += slider_->onValueChanged.Subscribe([this](float) { Announce(); });
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Show(); });
}

void ToggleSlider::Show() {
  const bool on = IsOn();
  slider_->Handle().color = on ? _onHandleColor : _offHandleColor;
  caption_->style.color = on ? _onTextColor : _offTextColor;
  // The handle covers one half of the switch; the caption names the position in the other.
  caption_->rect.anchorMin.x = on ? 0.0f : 0.5f;
  caption_->rect.anchorMax.x = on ? 0.5f : 1.0f;
  caption_->SetText(LocalizationController::Get(on ? _onKeyText : _offKeyText));
}

void ToggleSlider::Announce() {
  Show();
  StateChanged.Raise(IsOn());
}

}  // namespace Source::Scripts::UI
