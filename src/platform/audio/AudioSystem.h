#pragma once
// The process's sound output: the mixer, its device, the listener and the music player. It takes
// part in the frame loop after LateUpdate (the Render phase): it reads the listener's and every
// playing source's transform, updates their voices' gains, and clocks the null device.
//
//   app:   Engine::Audio::AudioSystem::Start(headless ? Backend::Null : Backend::Sdl);
//          loop.AddSystem(Engine::Audio::AudioSystem::Instance());
//   game:  Engine::Audio::AudioSystem::Instance().SetMasterVolume(GameOptions volume);
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Spatial.h"
#include "platform/core/FrameLoop.h"

namespace Engine {
class AudioSource;
class AudioListener;
}  // namespace Engine

namespace Engine::Audio {

class AudioDevice;

enum class Backend { Null, Sdl };

class AudioSystem final : public FrameSystem {
 public:
  // Replaces the process's audio system. Sdl falls back to Null (with a logged warning) when no
  // device opens, so the game always has sound or silence, never a failure.
  static AudioSystem& Start(Backend backend, int voices = 32);
  // The started system, or a null-device one created on first use.
  static AudioSystem& Instance();
  static bool Exists();

  AudioSystem(Backend backend, int voices);
  ~AudioSystem() override;

  // Moves the output to a device of `backend`, keeping the mix (every voice and the music) as it
  // is: a desktop game starts on the null device and takes its sound device once its window is
  // up. Sdl falls back to Null as Start does.
  void UseBackend(Backend backend);

  Mixer& mixer() { return mixer_; }
  bool IsNull() const;
  std::string DeviceName() const;

  void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }  // [0, 1]
  float MasterVolume() const { return mixer_.MasterVolume(); }
  void SetMusicVolume(float volume) { mixer_.SetMusicVolume(volume); }    // [0, 1]
  float MusicVolume() const { return mixer_.MusicVolume(); }
  // Pauses the whole output (application in the background).
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Starts `clip` on the music bus with a fade-in of `fadeIn` seconds; music already playing
  // fades out over the same time (a crossfade). The same clip already playing is left alone.
  void PlayMusic(const ClipPtr& clip, float fadeIn = 1.0f, bool loop = true);
  void StopMusic(float fadeOut = 1.0f);
  bool MusicPlaying() const;
  const ClipPtr& MusicClip() const { return musicClip_; }

  // A fire-and-forget positional sound at a fixed point (fully 3D, logarithmic rolloff).
  VoiceHandle PlayClipAtPoint(const ClipPtr& clip, const Vector3& position, float volume = 1.0f);

  // The pose sounds are heard from: the enabled AudioListener's transform, or this pose when
  // there is none (tests, or a game that drives it by hand).
  const ListenerPose& Listener() const { return listener_; }
  void SetListenerPose(const ListenerPose& pose) { listener_ = pose; }

  // Frame hook: listener and source updates, null-device clock, clip release.
  void Render() override;
  // Same, with an explicit elapsed time (tests that step audio by hand).
  void Update(float seconds);

  // Called by the components.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  // The null device consumes commands as they come (a real device does so on its own).
  void Flush();

 private:
  struct PointVoice {
    VoiceHandle voice;
    Vector3 position{0.0f};
    float volume = 1.0f;
  };

  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  ListenerPose listener_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::array<PointVoice, 16> points_{};
  std::size_t nextPoint_ = 0;
  ClipPtr musicClip_;
  VoiceHandle musicVoice_;
  bool paused_ = false;
};

}  // namespace Engine::Audio
