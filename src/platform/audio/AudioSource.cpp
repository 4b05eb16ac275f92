/*
 * Turns a source's fields, its position and the listener's pose into mixer voices. Request
 * computes the gains a voice starts with, and UpdateVoices recomputes them while it plays, both
 * through Settings. A source tracks one main voice and a ring of recent one-shots, and
 * `registered_` keeps it from registering twice with the audio system.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"

namespace Engine {

using Audio::AudioSystem;

Audio::SpatialSettings AudioSource::Settings(float volumeScale) const {
  Audio::SpatialSettings s;
  // Muting only zeroes the gain; the voice keeps running, so unmuting picks the sound up further
  // along.
  s.volume = mute ? 0.0f : volume * volumeScale;
  s.panStereo = panStereo;
  s.spatialBlend = spatialBlend;
  s.spread = spread;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.rolloff = rolloffMode;
  return s;
}

// Looping is a parameter because one-shots must not take the source's `loop` field.
Audio::PlayRequest AudioSource::Request(const Audio::ClipPtr& what, float volumeScale, bool loops) const {
  AudioSystem& system = AudioSystem::Instance();
  const Audio::StereoGains g = Audio::Spatialize(Settings(volumeScale), transform().Position(), system.Listener());
  Audio::PlayRequest r;
  r.clip = what;
  r.gainLeft = g.left;
  r.gainRight = g.right;
  r.pitch = pitch;
  r.loop = loops;
  r.priority = priority;
  r.bus = bus;
  return r;
}

void AudioSource::Play() {
  if (!clip) return;
  AudioSystem& system = AudioSystem::Instance();
  Audio::Mixer& mixer = system.mixer();
  mixer.Stop(main_);
  // Without this, Play after Pause would leave IsPlaying() false while the new voice sounds.
  paused_ = false;
  main_ = mixer.Play(Request(clip, 1.0f, loop));
  // Remembers the pitch given to this voice, so UpdateVoices sends a new one only after a change.
  sentPitch_ = pitch;
  // Covers Play being called before OnEnable has registered the source; OnEnable then sees the
  // flag and skips its own registration.
  if (!registered_ && IsActiveAndEnabled()) {
    system.Register(*this);
    registered_ = true;
  }
  system.Flush();
}

void AudioSource::PlayOneShot(const Audio::ClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioSystem& system = AudioSystem::Instance();
  OneShot& slot = oneShots_[nextOneShot_];
  // Wraps from slot 7 to 0, so the ninth call takes over the first slot.
  nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
  // The slot's previous sound keeps playing; it just stops following this source.
  slot.voice = system.mixer().Play(Request(oneShot, volumeScale, false));
  slot.volumeScale = volumeScale;
  if (!registered_ && IsActiveAndEnabled()) {
    system.Register(*this);
    registered_ = true;
  }
  system.Flush();
}

void AudioSource::Silence() {
  if (!AudioSystem::Exists()) return;
  Audio::Mixer& mixer = AudioSystem::Instance().mixer();
  mixer.Stop(main_);
  main_ = {};
  for (OneShot& o : oneShots_) {
    mixer.Stop(o.voice);
    o.voice = {};
  }
  paused_ = false;
  AudioSystem::Instance().Flush();
}

void AudioSource::Stop() { Silence(); }

void AudioSource::Pause() {
  // Only a sounding main clip can be paused, so a second Pause does nothing. One-shots are not
  // affected.
  if (!IsPlaying()) return;
  AudioSystem::Instance().mixer().SetPaused(main_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  AudioSystem::Instance().mixer().SetPaused(main_, false);
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  return !paused_ && AudioSystem::Exists() && AudioSystem::Instance().mixer().IsPlaying(main_);
}

float AudioSource::Time() const {
  return AudioSystem::Exists() ? AudioSystem::Instance().mixer().PlaybackTime(main_) : 0.0f;
}

void AudioSource::PlayClipAtPoint(const Audio::ClipPtr& what, const Vector3& position, float volume) {
  AudioSystem::Instance().PlayClipAtPoint(what, position, volume);
}

void AudioSource::OnEnable() {
  if (!registered_) {
    // Registration comes before Play, which therefore finds the flag set. With `playOnAwake` the
    // clip restarts each time the source is enabled.
    AudioSystem::Instance().Register(*this);
    registered_ = true;
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Silence();
  if (registered_ && AudioSystem::Exists()) AudioSystem::Instance().Unregister(*this);
  // Cleared even when the audio system no longer exists, so a later OnEnable registers afresh.
  registered_ = false;
}

void AudioSource::OnDestroy() {
  // OnDisable clears the flag, so a source already disabled is not torn down twice.
  if (registered_) OnDisable();
}

void AudioSource::UpdateVoices(Audio::Mixer& mixer, const Audio::ListenerPose& listener) {
  const Vector3 position = transform().Position();
  if (mixer.IsPlaying(main_)) {
    const Audio::StereoGains g = Audio::Spatialize(Settings(1.0f), position, listener);
    mixer.SetGains(main_, g.left, g.right);
    if (pitch != sentPitch_) {
      mixer.SetPitch(main_, pitch);
      sentPitch_ = pitch;
    }
  }
  for (OneShot& o : oneShots_) {
    // Frees the handle of a finished one-shot. Live ones follow position and volume but keep their
    // starting pitch.
    if (!mixer.IsPlaying(o.voice)) {
      o.voice = {};
      continue;
    }
    const Audio::StereoGains g = Audio::Spatialize(Settings(o.volumeScale), position, listener);
    mixer.SetGains(o.voice, g.left, g.right);
  }
}

// ---------------------------------------------------------------- listener

void AudioListener::SetVolume(float volume) { AudioSystem::Instance().SetMasterVolume(volume); }
float AudioListener::Volume() { return AudioSystem::Instance().MasterVolume(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Instance().SetPaused(paused); }

void AudioListener::OnEnable() { AudioSystem::Instance().Register(*this); }
void AudioListener::OnDisable() {
  // The listener may outlive the audio system, in which case there is nothing to unregister from.
  if (AudioSystem::Exists()) AudioSystem::Instance().Unregister(*this);
}

}  // namespace Engine
