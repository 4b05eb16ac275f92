#pragma once
// The options window: the two volumes (heard at once while they move), the two sensitivities, the
// aim-assist and auto-fire switches, the language buttons, the version, and the way into the touch
// buttons' layout mode. Apply stores everything and closes; Reset shows the stored values again.
// What it shows and stores is the options' own window state (Settings::OptionsWindow).
#include <optional>

#include "localizationviews/LanguageSettings.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "menus/ToggleSlider.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class OptionsWindowView final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "OptionsWindow";
  std::string_view Name() const override { return WindowName; }

  Settings::OptionsWindow& State() { return *state_; }
  Engine::UI::Slider& VolumeSlider() const { return *volume_.slider; }
  Engine::UI::Slider& MusicSlider() const { return *music_.slider; }
  Engine::UI::Slider& SensitivitySlider() const { return *sensitivity_.slider; }
  Engine::UI::Slider& AimSensitivitySlider() const { return *aimSensitivity_.slider; }
  ToggleSlider& AutoAimSwitch() const { return *autoAim_; }
  ToggleSlider& AutoShootSwitch() const { return *autoShoot_; }
  Engine::UI::Button& ApplyButton() const { return *apply_; }
  Engine::UI::Button& ResetButton() const { return *reset_; }
  Engine::UI::Button& ControlsButton() const { return *controls_; }

 protected:
  void Build(Engine::UI::Node& content) override;

 private:
  struct SliderRow {
    Engine::UI::Slider* slider = nullptr;
    Look::FittedLabel* value = nullptr;
    bool percent = false;
  };
  SliderRow AddSliderRow(Engine::UI::Node& parent, std::string name, std::string_view key, float y, bool percent);
  ToggleSlider& AddSwitchRow(Engine::UI::Node& parent, std::string name, std::string_view key, float y);
  void BuildButtons(Engine::UI::Node& panel);
  // Hands every move of the row's slider to the state's `handler` and shows the value.
  void Follow(SliderRow& row, void (Settings::OptionsWindow::*handler)(float));
  // Copies the state into the controls without raising their events.
  void ShowState();
  static void ShowValue(const SliderRow& row);

  std::optional<Settings::OptionsWindow> state_;
  SliderRow volume_, music_, sensitivity_, aimSensitivity_;
  Engine::UI::Node* musicRow_ = nullptr;
  ToggleSlider* autoAim_ = nullptr;
  ToggleSlider* autoShoot_ = nullptr;
  ToggleSlider* fireMarker_ = nullptr;
  ::UI::Options::LanguageSettings* languages_ = nullptr;
  Look::FittedLabel* version_ = nullptr;
  Engine::UI::Button* apply_ = nullptr;
  Engine::UI::Button* reset_ = nullptr;
  Engine::UI::Button* controls_ = nullptr;
};

}  // namespace Source::Scripts::UI
