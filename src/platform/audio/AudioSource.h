#pragma once
// A sound emitter on a game object. Its settings are plain fields, read whenever it starts a voice
// and again every frame while it plays (so moving the object, or changing volume or pitch, is
// heard at once). Play() restarts the source's own clip; PlayOneShot() layers extra clips that
// do not cut each other off. Disabling or destroying the source silences everything it plays.
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  Audio::ClipPtr clip;
  float volume = 1.0f;        // [0, 1]
  float pitch = 1.0f;         // playback speed factor, (0, 4]
  bool loop = false;
  bool playOnAwake = true;    // Play() when the source becomes enabled
  bool mute = false;
  float spatialBlend = 0.0f;  // 0 flat (2D), 1 positional (3D)
  float spread = 0.0f;        // degrees, see Audio::SpatialSettings
  float panStereo = 0.0f;     // -1 … 1, flat part only
  float minDistance = 1.0f;   // metres
  float maxDistance = 500.0f; // metres
  Audio::Rolloff rolloffMode = Audio::Rolloff::Logarithmic;
  int priority = 128;         // 0 most important … 256 least
  Audio::Bus bus = Audio::Bus::Effects;

  void Play();
  void PlayOneShot(const Audio::ClipPtr& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;  // the main clip is sounding (not paused)
  bool IsPaused() const { return paused_; }
  float Time() const;      // seconds into the main clip

  // A positional one-shot at a point, not tied to any object.
  static void PlayClipAtPoint(const Audio::ClipPtr& clip, const Vector3& position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the audio system after LateUpdate: follows the transform and the fields.
  void UpdateVoices(Audio::Mixer& mixer, const Audio::ListenerPose& listener);
  Audio::SpatialSettings Settings(float volumeScale) const;

 private:
  struct OneShot {
    Audio::VoiceHandle voice;
    float volumeScale = 1.0f;
  };
  Audio::PlayRequest Request(const Audio::ClipPtr& what, float volumeScale, bool loops) const;
  void Silence();

  Audio::VoiceHandle main_;
  std::array<OneShot, 8> oneShots_{};
  std::size_t nextOneShot_ = 0;
  float sentPitch_ = 1.0f;
  bool paused_ = false;
  bool registered_ = false;
};

// The ears of the scene, normally on the player camera. The last enabled listener wins. The static
// volume is the master volume of the whole game.
class AudioListener : public Component {
 public:
  static void SetVolume(float volume);
  static float Volume();
  static void SetPause(bool paused);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
