/*
 * Copies option values from GameOptions into the window's controls and back. Create and Reset both
 * fill the controls through Show, the volume handlers change a control and the audio system, and
 * Apply passes the controls to GameOptions. Create or Reset has to run before Apply: until then
 * the controls hold their initial values, such as a sensitivity of 0, and Apply would store those.
 */
#include "options/OptionsWindow.h"

#include "config/GameSettings.h"
#include "options/GameOptions.h"
#include "platform/audio/AudioSystem.h"
#include "services/DefineHelper.h"

namespace Source::Scripts::Settings {

OptionsWindow::OptionsWindow(Hooks hooks) : hooks_(std::move(hooks)) {
  // Filled in here so that Show can call it unchecked; the other two hooks may stay empty and are
  // tested before use.
  if (!hooks_.hasBackgroundMusic) hooks_.hasBackgroundMusic = [] { return Engine::Audio::AudioSystem::Exists(); };
}

void OptionsWindow::Create() {
  Show();
  if (hooks_.buildLanguageButtons) hooks_.buildLanguageButtons();
  versionText = Tavrin::Configs::GameSettings::Instance().GetFullVersionName() + " m:" +
                (Tavrin::Utils::DefineHelper::IsMobilePlatform() ? "True" : "False");
}

void OptionsWindow::Reset() { Show(); }

void OptionsWindow::Show() {
  sensitivity = {MinSensitivity, sensitivity.maxValue, GameOptions::XSensitivity(), true};
  aimSensitivity = {MinSensitivity, aimSensitivity.maxValue, GameOptions::AimSensitivity(), true};
  backgroundVolume.active = hooks_.hasBackgroundMusic();
  if (backgroundVolume.active) {
    backgroundVolume.maxValue = MaxBackgroundVolume;
    backgroundVolume.value = GameOptions::BackgroundVolume();
  }
  volume.value = GameOptions::Volume();
  autoShoot = GameOptions::IsAutoShoot();
  autoAim = GameOptions::IsAutoAim();
  fireMarker = GameOptions::IsFireDirectionMarker();
}

void OptionsWindow::OnVolumeChanged(float value) {
  volume.value = value;
  Engine::Audio::AudioSystem::Instance().SetMasterVolume(value);
}

void OptionsWindow::OnBackgroundVolumeChanged(float value) {
  backgroundVolume.value = value;
  Engine::Audio::AudioSystem::Instance().SetMusicVolume(value);
}

void OptionsWindow::Apply() {
  GameOptions::SetVolume(volume.value);
  // Show does not refresh this slider when there is no music, so its value must not replace the
  // stored one.
  if (backgroundVolume.active) GameOptions::SetBackgroundsVolume(backgroundVolume.value);
  GameOptions::SetSensitivity(sensitivity.value);
  GameOptions::SetAimSensitivity(aimSensitivity.value);
  GameOptions::SetAutoShoot(autoShoot);
  GameOptions::SetAutoAim(autoAim);
  GameOptions::SetFireDirectionMarker(fireMarker);
  GameOptions::SaveLanguage();
  if (hooks_.close) hooks_.close();
}

}  // namespace Source::Scripts::Settings
