/*
 * Switches the layout mode on and off using the objects handed over by Setup, which has to run
 * first. Pair each ShowWindow with a HideWindow, because showing appends its editors to the list
 * that hiding destroys and empties.
 */
#include "options/WindowMobileButtonSettings.h"

namespace Source::Scripts::Settings {

void WindowMobileButtonSettings::Setup(Engine::Ref<Engine::GameObject> canvas,
                                       std::vector<Engine::Ref<Engine::GameObject>> mobileUIElements,
                                       Engine::Ref<Engine::GameObject> completeSettingsButton, EditorFactory makeEditor) {
  canvas_ = canvas;
  mobileUIElements_ = std::move(mobileUIElements);
  completeSettingsButton_ = completeSettingsButton;
  makeEditor_ = std::move(makeEditor);
}

void WindowMobileButtonSettings::ShowWindow() {
  if (auto* button = completeSettingsButton_.Get()) button->SetActive(true);
  // Without a factory the button still appears, but no editors are made.
  if (!makeEditor_) return;
  for (const auto& element : mobileUIElements_) {
    if (auto* object = element.Get()) mobileButtonPositionSettings_.push_back(&makeEditor_(*object, canvas_.Get()));
  }
}

void WindowMobileButtonSettings::HideWindow() {
  if (auto* button = completeSettingsButton_.Get()) button->SetActive(false);
  for (auto& editor : mobileButtonPositionSettings_) {
    if (auto* component = editor.Get()) Engine::Destroy(*component);
  }
  // Emptied even where a reference gave null, so the next ShowWindow starts from none.
  mobileButtonPositionSettings_.clear();
}

}  // namespace Source::Scripts::Settings
