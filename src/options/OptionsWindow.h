#pragma once
// The options window's state and actions; the menus draw it. Sliders and switches show the
// options, the two volume sliders are heard at once while they move, and only Apply stores.
#include <functional>
#include <string>

namespace Source::Scripts::Settings {

struct OptionsSlider {
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool active = true;
};

class OptionsWindow {
 public:
  static constexpr float MinSensitivity = 0.05f;
  static constexpr float MaxBackgroundVolume = 0.3f;

  struct Hooks {
    // Builds the language buttons (the localisation's buttons); called once, on creation.
    std::function<void()> buildLanguageButtons;
    // Whether a background music player exists; without one its slider stays hidden.
    std::function<bool()> hasBackgroundMusic;
    // Called when Apply closes the window.
    std::function<void()> close;
  };

  explicit OptionsWindow(Hooks hooks = {});

  // Fills every control from the options, builds the language buttons and the version text.
  void Create();
  // Shows the stored values again (the language buttons stay).
  void Reset();
  // Stores everything shown (volumes, sensitivities, switches, language) and closes.
  void Apply();

  void OnVolumeChanged(float value);
  void OnBackgroundVolumeChanged(float value);
  void OnSensitivityChanged(float value) { sensitivity.value = value; }
  void OnAimSensitivityChanged(float value) { aimSensitivity.value = value; }
  void OnAutoShootChanged(bool value) { autoShoot = value; }
  void OnAutoAimChanged(bool value) { autoAim = value; }
  void OnFireMarkerChanged(bool value) { fireMarker = value; }

  OptionsSlider sensitivity{MinSensitivity, 10.0f, 0.0f, true};
  OptionsSlider aimSensitivity{MinSensitivity, 10.0f, 0.0f, true};
  OptionsSlider volume;
  OptionsSlider backgroundVolume;
  bool autoShoot = false;
  bool autoAim = false;
  // The HUD's marker of shots and blasts heard out of view; its label is "ui.options.firemarker".
  bool fireMarker = true;
  std::string versionText;

 private:
  void Show();
  Hooks hooks_;
};

}  // namespace Source::Scripts::Settings
