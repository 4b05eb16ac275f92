#pragma once
// The in-match menu, opened and closed with the back key (Escape, a gamepad's Start or Back, the
// phone's back button): resume, options (look and aim sensitivity, sound volume, kept through the
// game's options) and leave battle (raises GameLeft and returns to the menu scene). While it is
// open the game is paused: time stands still, the weapons and the look ignore input and the cursor
// is free. It sits on the presentation's window layer, over the HUD.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Button;
class Node;
class Slider;
}  // namespace Engine::UI

namespace Korvex {

class InMatchMenu : public Engine::Component {
 public:
  static constexpr const char* kLobbyScene = "MainMenu";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsOpen() const { return open_; }
  void Open();
  void Close();
  void Leave();

  // Nodes, for tests that press them.
  Engine::UI::Button& ResumeButton() { return *resume_; }
  Engine::UI::Button& OptionsButton() { return *options_; }
  Engine::UI::Button& LeaveButton() { return *leave_; }
  Engine::UI::Slider& SensitivitySlider() { return *sensitivity_; }
  Engine::UI::Slider& VolumeSlider() { return *volume_; }
  bool OptionsShown() const;

 private:
  void Build(Engine::UI::Node& layer);
  void Pause(bool paused);
  // The options below the rows, and the panel's length to hold them or not.
  void ShowOptions(bool shown);

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Node* panel_ = nullptr;
  Engine::UI::Node* optionsPanel_ = nullptr;
  Engine::UI::Button* resume_ = nullptr;
  Engine::UI::Button* options_ = nullptr;
  Engine::UI::Button* leave_ = nullptr;
  Engine::UI::Slider* sensitivity_ = nullptr;
  Engine::UI::Slider* aimSensitivity_ = nullptr;
  Engine::UI::Slider* volume_ = nullptr;
  bool open_ = false;
  float timeScaleBefore_ = 1.0f;
  bool cursorLockedBefore_ = false;
};

}  // namespace Korvex
