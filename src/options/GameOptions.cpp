/*
 * Keeps the player's options in one shared state and mirrors each change to PlayerPrefs.
 * InitSettings loads the stored values, falling back to defaults that partly depend on the
 * platform; after that the getters read memory only. The audible master volume is a separate
 * matter: only InitSettings and MuteVolume pass it to the audio system.
 */
#include "options/GameOptions.h"

#include "catalogue/GameData.h"
#include "config/ConfigWebData.h"
#include "localization/GameOptionsLanguages.h"
#include "persistence/StoreKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "services/DefineHelper.h"

namespace Source::Scripts::Settings {
namespace {

namespace Keys = Tavrin::StoreKeys;
using Engine::PlayerPrefs;

// Every field is 0 or false until InitSettings() has run.
struct OptionsState {
  float volume = 0.0f;
  float backgroundVolume = 0.0f;
  float xSensitivity = 0.0f;
  float aimSensitivity = 0.0f;
  bool isAutoAim = false;
  bool isAutoShoot = false;
  bool isFireDirectionMarker = false;
  int battleCount = 0;
  // Priority of the mute in force; 0 while nothing is muted.
  int mutedVolumePriority = 0;
  bool initialized = false;
};

Engine::StaticState<OptionsState> g_options("GameOptions");

// Each setter keeps the value and writes its key at once (booleans as 1 or 0), without flushing.
void StoreFloat(float OptionsState::*field, std::string_view key, float value) {
  // The member pointer picks which option to set, so one function serves all the float options.
  // The key must be the one InitSettings reads for the same field, or the value is not found again
  // at the next start.
  g_options.Get().*field = value;
  PlayerPrefs::SetFloat(key, value);
}

void StoreFlag(bool OptionsState::*field, std::string_view key, bool value) {
  g_options.Get().*field = value;
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

void SetMasterVolume(float volume) { Engine::Audio::AudioSystem::Instance().SetMasterVolume(volume); }

}  // namespace

void GameOptions::InitSettings(const Tavrin::Configs::SensitivitySettings& sensitivity) {
  OptionsState& s = *g_options;
  const bool mobile = Tavrin::Utils::DefineHelper::IsMobilePlatform();
  s.volume = PlayerPrefs::GetFloat(Keys::Volume, zn_GameData::InstanceOrDefaults().DefaultSettings.DefaultVolume);
  s.backgroundVolume = PlayerPrefs::GetFloat(Keys::BackVolume, DefaultBackgroundVolume);
  s.xSensitivity = PlayerPrefs::GetFloat(Keys::Sensitivity,
                                         mobile ? sensitivity.DefaultSensitivityMobile : sensitivity.DefaultSensitivity);
  s.aimSensitivity = PlayerPrefs::GetFloat(
      Keys::SensitivityAim, mobile ? sensitivity.DefaultSensitivityAimMobile : sensitivity.DefaultSensitivityAim);
  // With nothing stored, both aids start on for mobile and off elsewhere. A stored number other
  // than 1 reads as off.
  s.isAutoAim = PlayerPrefs::GetInt(Keys::AutoAim, mobile ? 1 : 0) == 1;
  s.isAutoShoot = PlayerPrefs::GetInt(Keys::AutoShoot, mobile ? 1 : 0) == 1;
  s.isFireDirectionMarker = PlayerPrefs::GetInt(Keys::FireMarker, 1) == 1;
  s.battleCount = PlayerPrefs::GetInt(Keys::BattleCount, 0);
  // The stored volume is what the game sounds at from the start, not only once the options change.
  SetMasterVolume(s.volume);
  LoadStoreLanguages();
  s.initialized = true;
}

bool GameOptions::IsInitialized() { return g_options->initialized; }

// Only the call that finds the options unloaded uses its sensitivity argument. Prefer this where
// set-up may already have run: a second InitSettings would set the master volume to the stored
// level even while a mute is in force.
void GameOptions::EnsureInitialized(const Tavrin::Configs::SensitivitySettings& sensitivity) {
  if (!IsInitialized()) InitSettings(sensitivity);
}

float GameOptions::Volume() { return g_options->volume; }
float GameOptions::BackgroundVolume() { return g_options->backgroundVolume; }
float GameOptions::XSensitivity() { return g_options->xSensitivity; }
float GameOptions::AimSensitivity() { return g_options->aimSensitivity; }
bool GameOptions::IsAutoAim() { return g_options->isAutoAim; }
bool GameOptions::IsAutoShoot() { return g_options->isAutoShoot; }
bool GameOptions::IsFireDirectionMarker() { return g_options->isFireDirectionMarker; }
int GameOptions::BattleCount() { return g_options->battleCount; }
int GameOptions::MutedVolumePriority() { return g_options->mutedVolumePriority; }

// Stores the level without changing what is heard; MuteVolume(false, priority) applies it,
// provided the priority is not below that of the current mute.
void GameOptions::SetVolume(float value) { StoreFloat(&OptionsState::volume, Keys::Volume, value); }
void GameOptions::SetBackgroundsVolume(float value) {
  StoreFloat(&OptionsState::backgroundVolume, Keys::BackVolume, value);
}
void GameOptions::SetSensitivity(float value) { StoreFloat(&OptionsState::xSensitivity, Keys::Sensitivity, value); }
void GameOptions::SetAimSensitivity(float value) {
  StoreFloat(&OptionsState::aimSensitivity, Keys::SensitivityAim, value);
}
void GameOptions::SetAutoShoot(bool value) { StoreFlag(&OptionsState::isAutoShoot, Keys::AutoShoot, value); }
void GameOptions::SetAutoAim(bool value) { StoreFlag(&OptionsState::isAutoAim, Keys::AutoAim, value); }
void GameOptions::SetFireDirectionMarker(bool value) {
  StoreFlag(&OptionsState::isFireDirectionMarker, Keys::FireMarker, value);
}

void GameOptions::BattleEnd() {
  // Needs InitSettings to have run, as the count in memory overwrites the stored one: with 7
  // stored, an unloaded state would write 1 instead of 8.
  g_options->battleCount += 1;
  PlayerPrefs::SetInt(Keys::BattleCount, g_options->battleCount);
}

void GameOptions::MuteVolume(bool isMute, int priority) {
  OptionsState& s = *g_options;
  // A call weaker than the current mute is ignored, whether it mutes or unmutes. After a mute at
  // 2, an unmute at 1 does nothing and an unmute at 2 or above restores the sound.
  if (priority < s.mutedVolumePriority) return;
  // Only one priority is remembered, not a stack: mute at 1, mute at 2, then unmute at 2 leaves 0,
  // and the sound is back without an unmute at 1.
  s.mutedVolumePriority = isMute ? priority : 0;
  // The level is read at the moment of unmuting, so a SetVolume made during the mute takes effect
  // here.
  SetMasterVolume(isMute ? 0.0f : s.volume);
}

void GameOptions::LoadStoreLanguages() { GameOptionsLanguages::LoadStoreLanguages(); }
void GameOptions::SaveLanguage() { GameOptionsLanguages::SaveLanguage(); }

}  // namespace Source::Scripts::Settings
