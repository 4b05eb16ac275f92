#pragma once
// The menus' sounds: the interface click every window change plays and the background music with
// its fade. Which clips and how loud is content ("AudioController", read on first use; a missing or
// broken asset is one logged error and the defaults below).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Source::Scripts::UI {

struct AudioControllerSettings {
  static constexpr std::string_view AssetName = "AudioController";

  std::string interfaceClip = "ui_click";
  float interfaceVolume = 0.6f;     // [0, 1], under the master volume
  std::string backgroundClip = "music_loop";
  float backgroundFadeSeconds = 2.0f;

  static bool FromJson(const nlohmann::json& json, AudioControllerSettings& out, std::string& error);
};

class zn_AudioController {
 public:
  static zn_AudioController& Instance();

  const AudioControllerSettings& Settings() const { return settings_; }
  // The interface source: one click.
  void PlayClick() const;
  // Starts the background clip looping, fading in to `volume` (the player's background volume);
  // already playing, it only takes the volume.
  void PlayBackground(float volume) const;
  // The background volume follows the options slider while it moves.
  void SetBackgroundVolume(float volume) const;
  void StopBackground() const;

  zn_AudioController();

 private:
  AudioControllerSettings settings_;
};

}  // namespace Source::Scripts::UI
