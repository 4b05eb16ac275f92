#pragma once
// The software mixer: a fixed pool of voices summed into 48 kHz float stereo. The game talks to it
// from the main thread (play, change gains and pitch, fade, stop, volumes); the audio device's
// thread calls Render(). Commands cross over in a lock-free ring, voice state comes back through
// atomics, and the render path never allocates, locks or frees: clips a voice may still read are
// kept alive on the main thread until the audio thread has moved past them.
//
// Levels: a voice's output is clip × gain (left/right) × fade envelope; the Effects bus is summed
// as is, the Music bus is scaled by the music volume; the sum is scaled by the master volume and
// passed through a soft limiter that leaves everything below 0.8 untouched and never exceeds 1.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/CommandQueue.h"

namespace Engine::Audio {

enum class Bus : std::uint8_t { Effects, Music };

// Names one use of a voice; it goes stale when the voice ends, is stopped or is stolen.
struct VoiceHandle {
  std::uint32_t value = 0;
  bool Valid() const { return value != 0; }
  friend bool operator==(VoiceHandle, VoiceHandle) = default;
};

struct PlayRequest {
  ClipPtr clip;
  float gainLeft = 1.0f;   // linear, >= 0
  float gainRight = 1.0f;
  float pitch = 1.0f;      // playback speed factor, clamped to [0.05, 4]
  bool loop = false;
  int priority = 128;      // 0 most important … 256 least; a full pool steals the least important
  float startTime = 0.0f;  // seconds into the clip
  float fadeIn = 0.0f;     // seconds from silence to full level; 0 starts at full level
  Bus bus = Bus::Effects;
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kMaxVoices = 64;
  static constexpr int kRampFrames = 240;  // gain and volume changes glide over 5 ms (no clicks)
  static constexpr float kLimiterKnee = 0.8f;

  explicit Mixer(int voices = 32);  // voices in [1, kMaxVoices]
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // ---- main thread ----
  // Starts a voice. A full pool steals the voice with the highest priority number, then the
  // quietest, then the oldest; music voices are never stolen. Returns an invalid handle when
  // there is no clip, the request is less important than every playing voice, or the command ring
  // is full.
  VoiceHandle Play(const PlayRequest& request);
  void SetGains(VoiceHandle voice, float left, float right);
  void SetPitch(VoiceHandle voice, float pitch);
  void SetPaused(VoiceHandle voice, bool paused);
  void Stop(VoiceHandle voice);
  // Moves the voice's fade envelope to `level` (0…1) in `seconds`; with `stopAtEnd` the voice ends
  // when it gets there.
  void FadeTo(VoiceHandle voice, float level, float seconds, bool stopAtEnd);
  bool IsPlaying(VoiceHandle voice) const;
  // Seconds into the clip as of the last rendered buffer (0 for a stale handle).
  float PlaybackTime(VoiceHandle voice) const;

  void SetMasterVolume(float volume);  // clamped to [0, 1]
  float MasterVolume() const { return master_; }
  void SetMusicVolume(float volume);   // clamped to [0, 1]
  float MusicVolume() const { return music_; }

  int VoiceCount() const { return voiceCount_; }
  int ActiveVoiceCount() const;
  // Drops clip references the audio thread has finished with. Play() calls it; call it once a
  // frame as well so finished clips are released promptly.
  void Collect();

  // ---- audio thread (or the main thread when there is no device) ----
  // Applies pending commands, then mixes `frames` stereo frames into `out` (interleaved L, R).
  void Render(float* out, int frames);
  // The same bookkeeping as Render without producing samples: the null device's clock.
  void Advance(int frames);

 private:
  enum class Op : std::uint8_t { Play, Gains, Pitch, Pause, Stop, Fade, Master, Music };
  struct Command {
    Op op = Op::Play;
    std::uint8_t index = 0;
    bool flag = false;
    Bus bus = Bus::Effects;
    std::uint32_t generation = 0;
    const AudioClip* clip = nullptr;
    float a = 0, b = 0, c = 0, d = 0, e = 0;
  };
  struct Ramp {
    float value = 0, target = 0, step = 0;
    int left = 0;
    void Set(float v) { value = target = v, step = 0, left = 0; }
    void GlideTo(float v, int frames);
    float Next() {
      if (left > 0) {
        --left;
        value = left == 0 ? target : value + step;
      }
      return value;
    }
    void Skip(int frames);
  };
  struct Voice {  // audio-thread state
    const AudioClip* clip = nullptr;
    std::uint32_t generation = 0;
    bool active = false, loop = false, paused = false, stopAtFadeEnd = false;
    Bus bus = Bus::Effects;
    double position = 0, step = 1;
    Ramp gainL, gainR;
    float fade = 1, fadeTarget = 1, fadeStep = 0;
  };
  struct Shadow {  // main-thread view of a voice
    std::uint32_t generation = 0;
    bool busy = false;
    ClipPtr clip;
    int priority = 128;
    float loudness = 0;
    std::uint64_t serial = 0;
    Bus bus = Bus::Effects;
  };
  struct Retired {
    ClipPtr clip;
    std::uint64_t afterCommand;
  };

  bool Send(const Command& command);
  // Sends a command to a live voice; its shadow index, or -1 when stale or not sent.
  int SendTo(VoiceHandle voice, Command command);
  void SendVolume(Op op, float volume);
  int Find(VoiceHandle voice) const;  // shadow index of a live handle, or -1
  int ChooseSlot(int priority, float loudness);
  void Release(int index);
  void ApplyCommands();
  void Apply(const Command& command);
  void EndVoice(int index);
  void MixVoice(Voice& v, int index, float* bus, int frames);
  void AdvanceVoice(Voice& v, int index, int frames);
  void AdvanceFade(Voice& v, int index, int frames);

  const int voiceCount_;
  // shared
  SpscQueue<Command, 1024> commands_;
  std::array<std::atomic<std::uint32_t>, kMaxVoices> ended_{};
  std::array<std::atomic<float>, kMaxVoices> time_{};
  // main thread
  std::array<Shadow, kMaxVoices> shadows_{};
  std::vector<Retired> retired_;
  std::uint64_t serial_ = 0;
  float master_ = 1.0f, music_ = 1.0f;
  bool warnedFull_ = false;
  // audio thread
  std::array<Voice, kMaxVoices> voices_{};
  Ramp masterRamp_, musicRamp_;
  static constexpr int kChunk = 256;
  std::array<float, kChunk * 2> effectsBus_{};
  std::array<float, kChunk * 2> musicBus_{};
};

// The limiter curve: identity up to the knee, then a tanh shoulder that approaches 1.
float SoftLimit(float x);

}  // namespace Engine::Audio
