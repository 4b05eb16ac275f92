/*
 * Runs the process's single sound output and keeps, beside the mixer, the listener's pose, the
 * registered sources, the current music voice and the latest positioned one-shot sounds. Start, or
 * the first Instance call, creates the system; play calls hand requests to the mixer, and the
 * device feeds from it. Update takes the pose, refreshes gains, ticks the device and then
 * collects, in that order, so a tick already works with the new gains.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Engine::Audio {

namespace {

std::unique_ptr<AudioSystem> g_system;
bool g_registered = false;

// The flag stays set after a reset, so restarting the system never registers the callback twice.
void EnsureReset() {
  if (g_registered) return;
  g_registered = true;
  ResetRegistry::Register("Audio::AudioSystem", [] { g_system.reset(); });
}

// A failed Sdl open leaves `device` null and so shares the null-device path. The device keeps
// using `mixer`, which must outlive it.
std::unique_ptr<AudioDevice> OpenOutput(Backend backend, Mixer& mixer) {
  std::unique_ptr<AudioDevice> device;
  if (backend == Backend::Sdl) {
    std::string error;
    device = OpenSdlDevice(mixer, &error);
    if (!device) Log::Warning("[Audio::AudioSystem] no audio device (" + error + "); playing silence");
  }
  if (!device) device = CreateNullDevice(mixer);
  Log::Info("[Audio::AudioSystem] output: " + device->Describe());
  return device;
}

}  // namespace

AudioSystem& AudioSystem::Start(Backend backend, int voices) {
  EnsureReset();
  // Destroying the system here also ends every reference returned earlier by Start or Instance.
  g_system.reset();  // close the old device before opening a new one
  g_system = std::make_unique<AudioSystem>(backend, voices);
  return *g_system;
}

AudioSystem& AudioSystem::Instance() {
  if (!g_system) Start(Backend::Null);
  return *g_system;
}

bool AudioSystem::Exists() { return g_system != nullptr; }

// mixer_ is declared before device_ and is therefore already built when OpenOutput receives it;
// keep that member order.
AudioSystem::AudioSystem(Backend backend, int voices) : mixer_(voices), device_(OpenOutput(backend, mixer_)) {
  sources_.reserve(64);
}

void AudioSystem::UseBackend(Backend backend) {
  device_.reset();  // one device feeds from the mixer at a time
  device_ = OpenOutput(backend, mixer_);
  // A fresh device knows nothing of an earlier pause, so the state is passed on again.
  device_->SetPaused(paused_);
}

AudioSystem::~AudioSystem() {
  device_.reset();  // the device thread stops before the mixer goes
}

bool AudioSystem::IsNull() const { return device_->IsNull(); }
std::string AudioSystem::DeviceName() const { return device_->Describe(); }

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  device_->SetPaused(paused);
}

void AudioSystem::Flush() {
  if (device_->IsNull()) device_->Tick(0.0f);
}

void AudioSystem::PlayMusic(const ClipPtr& clip, float fadeIn, bool loop) {
  if (!clip) return;
  // A finished, non-looping clip fails the IsPlaying test and can be started again.
  if (clip == musicClip_ && mixer_.IsPlaying(musicVoice_)) return;
  // The old voice must be faded before musicVoice_ is overwritten below, which drops the handle to
  // it.
  mixer_.FadeTo(musicVoice_, 0.0f, fadeIn, true);
  PlayRequest r;
  r.clip = clip;
  r.loop = loop;
  r.fadeIn = fadeIn;
  r.bus = Bus::Music;
  r.priority = 0;
  musicVoice_ = mixer_.Play(r);
  musicClip_ = clip;
  Flush();
}

void AudioSystem::StopMusic(float fadeOut) {
  mixer_.FadeTo(musicVoice_, 0.0f, fadeOut, true);
  // Forgotten at once, even during the fade, so PlayMusic with the same clip starts a new voice.
  musicVoice_ = {};
  musicClip_.reset();
  Flush();
}

bool AudioSystem::MusicPlaying() const { return mixer_.IsPlaying(musicVoice_); }

VoiceHandle AudioSystem::PlayClipAtPoint(const ClipPtr& clip, const Vector3& position, float volume) {
  if (!clip) return {};
  SpatialSettings s;
  s.volume = volume;
  s.spatialBlend = 1.0f;
  // Computed before Play so the sound starts with the right gains instead of waiting for the next
  // Update.
  const StereoGains g = Spatialize(s, position, listener_);
  PlayRequest r;
  r.clip = clip;
  r.gainLeft = g.left;
  r.gainRight = g.right;
  const VoiceHandle voice = mixer_.Play(r);
  if (voice.Valid()) {
    // A ring of 16: after slot 15 comes slot 0. A 17th sound takes the first one's slot; the older
    // voice is not stopped here, but its gains no longer follow the listener.
    points_[nextPoint_] = PointVoice{voice, position, volume};
    nextPoint_ = (nextPoint_ + 1) % points_.size();
  }
  Flush();
  return voice;
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}
void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }
void AudioSystem::Register(AudioListener& listener) {
  // Registering again moves the listener to the back, and Update hears from the back one.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
}
void AudioSystem::Unregister(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::Render() { Update(Time::UnscaledDeltaTime()); }

void AudioSystem::Update(float seconds) {
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    listener_.position = t.Position();
    listener_.rotation = t.Rotation();
  }
  // While paused the gains stay frozen, but the tick and Collect below still run.
  if (!paused_) {
    for (AudioSource* source : sources_) source->UpdateVoices(mixer_, listener_);
    for (PointVoice& p : points_) {
      if (!p.voice.Valid()) continue;
      if (!mixer_.IsPlaying(p.voice)) {
        p.voice = {};
        continue;
      }
      SpatialSettings s;
      s.volume = p.volume;
      s.spatialBlend = 1.0f;
      const StereoGains g = Spatialize(s, p.position, listener_);
      mixer_.SetGains(p.voice, g.left, g.right);
    }
  }
  device_->Tick(seconds);
  mixer_.Collect();
}

}  // namespace Engine::Audio
