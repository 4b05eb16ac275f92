#pragma once
// The player's options for the running game: read from the preference store once at start-up,
// served from memory, and written back (not flushed) whenever one is changed.
#include <cstdint>
#include <string_view>

namespace Tavrin::Configs {
struct SensitivitySettings;
}

namespace Source::Scripts::Settings {

class GameOptions {
 public:
  static constexpr std::string_view LanguageKey = "language";
  static constexpr float DefaultBackgroundVolume = 0.3f;
  static constexpr float YSensitivityFactor = 0.7f;

  // Reads every option (defaults for absent keys; the sensitivities' from the configuration's
  // `sensitivity`), sets the master volume to the stored volume and chooses the interface language.
  // Writes nothing except what the language choice stores.
  static void InitSettings(const Tavrin::Configs::SensitivitySettings& sensitivity);
  // Whether InitSettings ran in this process (a game started straight in a battle skips start-up).
  static bool IsInitialized();
  // InitSettings unless it already ran: a game started straight in the menu or in a battle skipped
  // the start-up step that reads the options, and its windows and weapons need them all the same.
  static void EnsureInitialized(const Tavrin::Configs::SensitivitySettings& sensitivity);

  static float Volume();
  static float BackgroundVolume();
  static float XSensitivity();
  static float YSensitivity() { return XSensitivity() * YSensitivityFactor; }
  static float AimSensitivity();
  static bool IsAutoAim();
  static bool IsAutoShoot();
  // Whether the HUD marks the direction of shots and blasts heard out of view (on unless switched off).
  static bool IsFireDirectionMarker();
  static int BattleCount();

  static void SetVolume(float value);
  static void SetBackgroundsVolume(float value);
  static void SetSensitivity(float value);
  static void SetAimSensitivity(float value);
  static void SetAutoShoot(bool value);
  static void SetAutoAim(bool value);
  static void SetFireDirectionMarker(bool value);
  // One more battle played.
  static void BattleEnd();

  // Mutes or unmutes the game's master volume. A call with a lower priority than the mute in force
  // is ignored, so an unmute comes only from a caller at least as important as the one that muted.
  static void MuteVolume(bool isMute, int priority);
  static int MutedVolumePriority();

  static void LoadStoreLanguages();
  static void SaveLanguage();
};

}  // namespace Source::Scripts::Settings
