/*
 * Plays the menus' click and background music through the audio system, using the clip names,
 * click volume and fade time held in settings_. The one shared controller loads those settings in
 * its constructor, and its play and stop calls only read them, so they can be const.
 */
#include "menus/zn_AudioController.h"

#include <nlohmann/json.hpp>

#include "catalogue/ContentReader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace Source::Scripts::UI {

// interfaceVolume is limited here because PlayClick passes it to the mixer as it stands.
void ReadFields(Catalogue::FieldReader& r, AudioControllerSettings& out) {
  r.Optional("interfaceClip", out.interfaceClip);
  r.Optional("interfaceVolume", out.interfaceVolume, Catalogue::Between(0.0, 1.0));
  r.Optional("backgroundClip", out.backgroundClip);
  r.Optional("backgroundFadeSeconds", out.backgroundFadeSeconds, Catalogue::Between(0.0, 30.0));
}

bool AudioControllerSettings::FromJson(const nlohmann::json& json, AudioControllerSettings& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

namespace {
Engine::StaticState<zn_AudioController> g_controller("zn_AudioController");
}

zn_AudioController& zn_AudioController::Instance() { return *g_controller; }

zn_AudioController::zn_AudioController() {
  // When nothing loads, settings_ keeps the defaults from its member initialisers.
  if (auto loaded = Engine::Resources::Load<AudioControllerSettings>(AudioControllerSettings::AssetName)) settings_ = *loaded;
}

void zn_AudioController::PlayClick() const {
  Engine::Audio::ClipPtr clip = Engine::Audio::Clips::Get(settings_.interfaceClip);
  // A missing clip means silence, and the window change that asked for the click goes on.
  if (!clip) return;
  Engine::Audio::PlayRequest request;
  request.clip = std::move(clip);
  request.gainLeft = request.gainRight = settings_.interfaceVolume;
  request.priority = 64;  // interface feedback outranks distant battle noise
  Engine::Audio::AudioSystem::Instance().mixer().Play(request);
}

void zn_AudioController::PlayBackground(float volume) const {
  auto& audio = Engine::Audio::AudioSystem::Instance();
  // Set before the clip is looked up, so the volume is passed on even when there is no clip to
  // play.
  audio.SetMusicVolume(volume);
  if (Engine::Audio::ClipPtr clip = Engine::Audio::Clips::Get(settings_.backgroundClip)) {
    audio.PlayMusic(clip, settings_.backgroundFadeSeconds, true);
  }
}

void zn_AudioController::SetBackgroundVolume(float volume) const {
  Engine::Audio::AudioSystem::Instance().SetMusicVolume(volume);
}

void zn_AudioController::StopBackground() const {
  Engine::Audio::AudioSystem::Instance().StopMusic(settings_.backgroundFadeSeconds);
}

}  // namespace Source::Scripts::UI
