/*
 * Checks the player's settings from the stored key to what is heard and shown. GameOptions is
 * static: InitSettings fills it from PlayerPrefs or from defaults that depend on the platform, and
 * its setters write back at once. OptionsWindow sits on top, plays volume changes immediately but
 * stores nothing until Apply. The device has to be configured before InitSettings, because the
 * defaults depend on it. The last test covers the layout mode that attaches an editor to each
 * on-screen button.
 */
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigWebData.h"
#include "localization/LocalizationController.h"
#include "options/GameOptions.h"
#include "options/OptionsWindow.h"
#include "options/WindowMobileButtonSettings.h"
#include "persistence/StoreKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using Source::Scripts::Settings::GameOptions;
using Source::Scripts::Settings::OptionsWindow;
namespace Keys = Tavrin::StoreKeys;
using Engine::PlayerPrefs;

class GameOptionsTest : public Testing::EngineFixture {
 protected:
  // Has to run before InitSettings, which picks the defaults by the mobile flag.
  void Device(bool mobile) { Engine::Device::Configure({data_.Path(), mobile, "en_US"}); }
  // What the audio system really plays, which differs from GameOptions::Volume() while muted or
  // while the options window previews a change.
  static float Master() { return Engine::Audio::AudioSystem::Instance().MasterVolume(); }
  Testing::TempDir data_;
};

TEST_F(GameOptionsTest, EmptyStoreGivesThePlatformDefaultsAndWritesNothingButTheLanguage) {
  struct Case {
    bool mobile;
    float sensitivity;
    float aim;
    bool autoOn;
  };
  for (const Case& c : {Case{true, 6.0f, 4.0f, true}, Case{false, 2.0f, 1.0f, false}}) {
    // GameOptions keeps its values in statics, so without this the second round would start with
    // the first round's values and the check for 0 before InitSettings would fail.
    Engine::ResetRegistry::ResetAll();
    Device(c.mobile);
    EXPECT_EQ(GameOptions::XSensitivity(), 0.0f) << "nothing before InitSettings";
    GameOptions::InitSettings(Tavrin::Configs::SensitivitySettings{});
    EXPECT_EQ(GameOptions::XSensitivity(), c.sensitivity) << c.mobile;
    EXPECT_EQ(GameOptions::AimSensitivity(), c.aim) << c.mobile;
    EXPECT_EQ(GameOptions::IsAutoAim(), c.autoOn) << c.mobile;
    EXPECT_EQ(GameOptions::IsAutoShoot(), c.autoOn) << c.mobile;
    EXPECT_TRUE(GameOptions::IsFireDirectionMarker()) << "the fire-direction marker is on by default";
    EXPECT_FLOAT_EQ(GameOptions::BackgroundVolume(), 0.3f);
    EXPECT_EQ(GameOptions::BattleCount(), 0);
    // The vertical value is derived, not stored: 0.7 of the horizontal one, so 6 gives 4.2 on
    // mobile and 2 gives 1.4 on desktop.
    EXPECT_FLOAT_EQ(GameOptions::YSensitivity(), c.sensitivity * 0.7f);
    // Defaults stay in memory only, so a missing key goes on meaning that the player has never
    // chosen. The language is left out of this list because InitSettings does store it.
    for (auto key : {Keys::Volume, Keys::BackVolume, Keys::Sensitivity, Keys::SensitivityAim, Keys::AutoAim,
                     Keys::AutoShoot, Keys::FireMarker, Keys::BattleCount}) {
      EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
  }
}

TEST_F(GameOptionsTest, StoredValuesAreReadAndOnlyOneTurnsASwitchOn) {
  Device(true);
  PlayerPrefs::SetFloat(Keys::Sensitivity, 5.0f);
  PlayerPrefs::SetFloat(Keys::Volume, 0.25f);
  // A switch is on only when exactly 1 is stored. A test for any non-zero value would wrongly turn
  // auto aim on here.
  PlayerPrefs::SetInt(Keys::AutoAim, 2);
  PlayerPrefs::SetInt(Keys::AutoShoot, 1);
  PlayerPrefs::SetInt(Keys::FireMarker, 0);
  PlayerPrefs::SetInt(Keys::BattleCount, 7);
  PlayerPrefs::SetString(Keys::Language, "German");
  GameOptions::InitSettings(Tavrin::Configs::SensitivitySettings{});
  // 5.0 * 0.7 = 3.5, so the stored sensitivity is used and not the mobile default of 6.
  EXPECT_FLOAT_EQ(GameOptions::YSensitivity(), 3.5f);
  EXPECT_FLOAT_EQ(GameOptions::Volume(), 0.25f);
  EXPECT_FLOAT_EQ(Master(), 0.25f) << "the game sounds at the stored volume";
  EXPECT_FALSE(GameOptions::IsAutoAim()) << "2 reads as off";
  EXPECT_TRUE(GameOptions::IsAutoShoot());
  EXPECT_FALSE(GameOptions::IsFireDirectionMarker());
  EXPECT_EQ(GameOptions::BattleCount(), 7);
  EXPECT_EQ(Tavrin::Localization::LocalizationController::Language().Value(), "German");
}

TEST_F(GameOptionsTest, SettersWriteTheirKeysAtOnce) {
  Device(false);
  GameOptions::InitSettings(Tavrin::Configs::SensitivitySettings{});
  GameOptions::SetVolume(0.6f);
  GameOptions::SetBackgroundsVolume(0.1f);
  GameOptions::SetSensitivity(3.0f);
  GameOptions::SetAimSensitivity(1.5f);
  GameOptions::SetAutoAim(true);
  // Off is already the desktop default, yet the setter must still write it, as the stored 0 below
  // shows.
  GameOptions::SetAutoShoot(false);
  // The count starts at 0 in an empty store, and each call adds one and stores it, which gives 2
  // below.
  GameOptions::BattleEnd();
  GameOptions::BattleEnd();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::Volume), 0.6f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::BackVolume), 0.1f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::Sensitivity), 3.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::SensitivityAim), 1.5f);
  // The fallback of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::AutoAim, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::AutoShoot, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::BattleCount), 2);
  EXPECT_TRUE(PlayerPrefs::Store().HasPendingChanges()) << "written, not flushed";
}

// One priority is remembered for the mute in force, and 0 means there is none. A mute replaces it
// only from higher up, and an unmute needs at least the same priority. In the last steps 1 is
// replaced by 3, so an unmute with 1 is ignored and one with 5 restores 0.8 and resets the
// priority to 0.
TEST_F(GameOptionsTest, MutingFollowsPriorities) {
  Device(false);
  PlayerPrefs::SetFloat(Keys::Volume, 0.8f);
  GameOptions::InitSettings(Tavrin::Configs::SensitivitySettings{});
  struct Step {
    bool mute;
    int priority;
    float heard;
  };
  const Step steps[] = {
      {true, 2, 0.0f},    // muted
      {false, 1, 0.0f},   // a lower priority cannot unmute
      {true, 1, 0.0f},    // nor take the mute over
      {false, 2, 0.8f},   // the same priority unmutes and the volume comes back
      {true, 1, 0.0f},    // a mute from a lower caller once none is in force
      {true, 3, 0.0f},    // a higher one replaces it
      {false, 1, 0.0f},   // ... so the lower caller can no longer unmute
      {false, 5, 0.8f},   // a higher priority always may
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    GameOptions::MuteVolume(steps[i].mute, steps[i].priority);
    EXPECT_FLOAT_EQ(Master(), steps[i].heard) << "step " << i;
  }
  EXPECT_EQ(GameOptions::MutedVolumePriority(), 0);
}

TEST_F(GameOptionsTest, OptionsWindowShowsPlaysAndStoresOnlyOnApply) {
  Device(false);
  PlayerPrefs::SetFloat(Keys::Volume, 0.9f);
  GameOptions::InitSettings(Tavrin::Configs::SensitivitySettings{});
  int built = 0;
  int closed = 0;
  // The callbacks, in order, build the language buttons, tell whether the background volume slider
  // is available, and close the window. The counters show how often the first and last of them
  // run.
  OptionsWindow window({[&] { ++built; }, [] { return true; }, [&] { ++closed; }});
  window.Create();
  EXPECT_EQ(built, 1);
  EXPECT_FLOAT_EQ(window.sensitivity.value, 2.0f);
  // The lower limit keeps the player from setting a sensitivity of zero.
  EXPECT_FLOAT_EQ(window.sensitivity.minValue, 0.05f);
  EXPECT_FLOAT_EQ(window.aimSensitivity.minValue, 0.05f);
  EXPECT_FLOAT_EQ(window.backgroundVolume.maxValue, 0.3f);
  EXPECT_FLOAT_EQ(window.volume.value, 0.9f);
  EXPECT_NE(window.versionText.find("#h:1 m:False"), std::string::npos) << window.versionText;

  // A change goes to the audio system only. PlayerPrefs and GameOptions keep 0.9 until Apply, and
  // that is what lets Reset go back to it.
  window.OnVolumeChanged(0.2f);
  EXPECT_FLOAT_EQ(Engine::Audio::AudioSystem::Instance().MasterVolume(), 0.2f) << "heard at once";
  window.OnBackgroundVolumeChanged(0.05f);
  EXPECT_FLOAT_EQ(Engine::Audio::AudioSystem::Instance().MusicVolume(), 0.05f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::Volume), 0.9f) << "not stored without Apply";
  EXPECT_FLOAT_EQ(GameOptions::Volume(), 0.9f);
  window.Reset();
  EXPECT_FLOAT_EQ(window.volume.value, 0.9f);
  EXPECT_EQ(built, 1) << "Reset keeps the language buttons";

  // These edits wait in the window after the Reset. Nothing reaches GameOptions until Apply stores
  // them together and closes the window once.
  window.OnVolumeChanged(0.4f);
  window.OnSensitivityChanged(4.0f);
  window.OnAutoAimChanged(true);
  EXPECT_TRUE(window.fireMarker) << "shown as stored";
  window.OnFireMarkerChanged(false);
  window.Apply();
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(GameOptions::Volume(), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::Volume), 0.4f);
  EXPECT_FLOAT_EQ(GameOptions::XSensitivity(), 4.0f);
  EXPECT_TRUE(GameOptions::IsAutoAim());
  EXPECT_FALSE(GameOptions::IsFireDirectionMarker());
  // A stored 0 has to be told from a missing key, since the marker is on by default and a missing
  // key would turn it on again.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::FireMarker, -1), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey(Keys::Language));

  // Create also has to cope with an empty build callback. Since the second callback returns false,
  // the background volume slider is switched off.
  OptionsWindow withoutMusic({{}, [] { return false; }, {}});
  withoutMusic.Create();
  EXPECT_FALSE(withoutMusic.backgroundVolume.active);
}

// Has no behaviour of its own: the test only asks whether a button carries one.
class Editor : public Engine::Component {};

TEST_F(GameOptionsTest, LayoutModeGivesEachButtonAnEditorAndTakesThemAway) {
  auto& canvas = Engine::GameObject::Create("Canvas");
  auto& done = Engine::GameObject::Create("Done");
  // Switched off first, so that ShowWindow visibly has to turn it on.
  done.SetActive(false);
  auto& fire = Engine::GameObject::Create("Fire");
  auto& jump = Engine::GameObject::Create("Jump");
  auto& settings = Engine::GameObject::Create("Settings").AddComponent<Source::Scripts::Settings::WindowMobileButtonSettings>();
  Engine::GameObject* boundTo = nullptr;
  // The factory is called for each button and returns the component it added, which gives the
  // settings something to take away again. It also records the canvas it was handed.
  settings.Setup(&canvas, {&fire, &jump}, &done, [&](Engine::GameObject& element, Engine::GameObject* c) -> Engine::Component& {
    boundTo = c;
    return element.AddComponent<Editor>();
  });
  settings.ShowWindow();
  EXPECT_TRUE(done.ActiveSelf());
  EXPECT_EQ(settings.EditorCount(), 2u);
  EXPECT_EQ(boundTo, &canvas);
  EXPECT_NE(fire.GetComponent<Editor>(), nullptr);
  settings.HideWindow();
  // The removal of a component may wait until the end of the frame, so one frame runs before the
  // buttons are searched.
  Frames(1);
  EXPECT_FALSE(done.ActiveSelf());
  EXPECT_EQ(settings.EditorCount(), 0u);
  EXPECT_EQ(fire.GetComponent<Editor>(), nullptr);
  EXPECT_EQ(jump.GetComponent<Editor>(), nullptr);
}

}  // namespace
