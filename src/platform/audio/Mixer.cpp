/*
 * Turns play requests into voices that are resampled, summed and limited to stereo, with the work
 * split between two threads. The main-thread half checks a handle against its shadow table and
 * queues a command; the audio half applies the queue at the start of a Render or Advance call,
 * then moves the voices on. The generation number ties the halves together: it is carried by the
 * handle, the voice commands and ended_, so late commands and old handles are ignored. Shadows own
 * the clips, while voices hold raw pointers.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace Engine::Audio {

namespace {

constexpr std::uint32_t kIndexBits = 8;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

// The index takes the low 8 bits and the generation the upper 24: index 5 with generation 3 gives
// 3 * 256 + 5 = 773.
VoiceHandle MakeHandle(int index, std::uint32_t generation) {
  return VoiceHandle{(generation << kIndexBits) | static_cast<std::uint32_t>(index)};
}
// NaN and infinity become normal speed. The lower bound above zero keeps a voice moving, so a clip
// that does not loop reaches its end.
float ClampPitch(float pitch) { return std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.05f, 4.0f); }
float ClampGain(float gain) { return std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f; }
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// The tanh has slope 1 at the knee, so the curve bends without a corner. For x = 1.0 the excess
// 0.2 fills the room once, giving 0.8 + 0.2 * tanh(1), about 0.952.
float SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= Mixer::kLimiterKnee) return x;
  const float room = 1.0f - Mixer::kLimiterKnee;
  const float shaped = Mixer::kLimiterKnee + room * std::tanh((a - Mixer::kLimiterKnee) / room);
  return x < 0 ? -shaped : shaped;
}

// Starts from the current value, so a new target given in mid-glide causes no jump. The frame
// count must not be zero, as it is the divisor.
void Mixer::Ramp::GlideTo(float v, int frames) {
  target = v;
  left = frames;
  step = (target - value) / static_cast<float>(frames);
}

// Gives the result of that many Next() calls in one step; landing on the target itself avoids
// leftover rounding error.
void Mixer::Ramp::Skip(int frames) {
  if (left <= frames) {
    value = target;
    left = 0;
  } else {
    value += step * static_cast<float>(frames);
    left -= frames;
  }
}

Mixer::Mixer(int voices) : voiceCount_(std::clamp(voices, 1, kMaxVoices)) {
  retired_.reserve(static_cast<std::size_t>(kMaxVoices) * 4);
  masterRamp_.Set(1.0f);
  musicRamp_.Set(1.0f);
}

// ---------------------------------------------------------------- main thread

bool Mixer::Send(const Command& command) {
  if (commands_.Push(command)) return true;
  if (!warnedFull_) {
    warnedFull_ = true;
    Log::Warning("[Audio::Mixer] command queue full: the audio device is not consuming; sounds are dropped");
  }
  return false;
}

// A handle is live only if its generation matches the shadow and the audio thread has not
// published that generation as ended. The second test covers the time between a voice's end and
// the next Collect(), when the shadow is still busy.
int Mixer::Find(VoiceHandle voice) const {
  if (!voice.Valid()) return -1;
  const int index = static_cast<int>(voice.value & kIndexMask);
  if (index >= voiceCount_) return -1;
  const Shadow& s = shadows_[static_cast<std::size_t>(index)];
  const std::uint32_t generation = voice.value >> kIndexBits;
  if (!s.busy || s.generation != generation) return -1;
  if (ended_[static_cast<std::size_t>(index)].load(std::memory_order_acquire) == generation) return -1;
  return index;
}

void Mixer::Release(int index) {
  Shadow& s = shadows_[static_cast<std::size_t>(index)];
  // Stamps the clip with the number of commands pushed so far. Play and Stop send their command
  // before calling this, so the stamp covers the command that makes the audio thread let go of the
  // clip.
  if (s.clip) retired_.push_back({std::move(s.clip), commands_.Pushed()});
  s.clip.reset();
  s.busy = false;
}

void Mixer::Collect() {
  for (int i = 0; i < voiceCount_; ++i) {
    const Shadow& s = shadows_[static_cast<std::size_t>(i)];
    if (s.busy && ended_[static_cast<std::size_t>(i)].load(std::memory_order_acquire) == s.generation) Release(i);
  }
  const std::uint64_t consumed = commands_.Consumed();
  // Once the audio thread has consumed as many commands as the stamp, no queued Play can still
  // name the clip and the reference may be dropped here, on the main thread.
  std::erase_if(retired_, [consumed](const Retired& r) { return r.afterCommand <= consumed; });
}

int Mixer::ChooseSlot(int priority, float loudness) {
  // Frees the slots of voices that have ended, so that a playing voice is not stolen while a
  // finished one still holds a slot.
  Collect();
  int victim = -1;
  for (int i = 0; i < voiceCount_; ++i) {
    const Shadow& s = shadows_[static_cast<std::size_t>(i)];
    if (!s.busy) return i;
    if (s.bus == Bus::Music) continue;
    if (victim < 0) {
      victim = i;
      continue;
    }
    const Shadow& v = shadows_[static_cast<std::size_t>(victim)];
    if (s.priority != v.priority ? s.priority > v.priority
                                 : (s.loudness != v.loudness ? s.loudness < v.loudness : s.serial < v.serial)) {
      victim = i;
    }
  }
  if (victim < 0) return -1;
  const Shadow& v = shadows_[static_cast<std::size_t>(victim)];
  // The newcomer must be at least as important as what it would cut off; between equals the
  // newer sound wins, since a fresh shot matters more than an old tail.
  if (priority > v.priority) return -1;
  // Between equals a much quieter newcomer is refused: against a victim at 0.8 a sound at 0.1 is
  // dropped, while one at 0.3 takes the slot.
  if (priority == v.priority && loudness < v.loudness * 0.25f) return -1;
  return victim;
}

VoiceHandle Mixer::Play(const PlayRequest& request) {
  if (!request.clip || request.clip->Frames() == 0) return {};
  const int priority = std::clamp(request.priority, 0, 256);
  const float left = ClampGain(request.gainLeft), right = ClampGain(request.gainRight);
  const float loudness = std::max(left, right);
  // Music asks with -1, which ranks above the 0 to 256 range of effects, so it can take any
  // effect's slot whatever its loudness.
  const int index = request.bus == Bus::Music ? ChooseSlot(-1, 1.0f) : ChooseSlot(priority, loudness);
  if (index < 0) return {};

  Shadow& s = shadows_[static_cast<std::size_t>(index)];
  // Wraps within the 24 bits a handle can hold. Zero is skipped because index 0 with generation 0
  // would pack into the invalid handle, and because ended_ starts at zero.
  std::uint32_t generation = (s.generation + 1) & (0xFFFFFFFFu >> kIndexBits);
  if (generation == 0) generation = 1;

  Command c;
  c.op = Op::Play;
  c.index = static_cast<std::uint8_t>(index);
  c.generation = generation;
  c.clip = request.clip.get();
  c.flag = request.loop;
  c.bus = request.bus;
  c.a = left;
  c.b = right;
  c.c = ClampPitch(request.pitch);
  c.d = std::max(request.startTime, 0.0f);
  c.e = std::max(request.fadeIn, 0.0f);
  // Sent before the shadow changes, so a full queue leaves a voice chosen for stealing playing and
  // its handle valid.
  if (!Send(c)) return {};
  // A stolen voice's clip stays referenced until the audio thread has taken the Play above.
  if (s.busy) Release(index);
  s.generation = generation;
  s.busy = true;
  s.clip = request.clip;
  s.priority = request.bus == Bus::Music ? -1 : priority;
  s.loudness = loudness;
  s.serial = ++serial_;
  s.bus = request.bus;
  return MakeHandle(index, generation);
}

// The voice may still end between this check and the moment the command is read; Apply then drops
// it by the generation.
int Mixer::SendTo(VoiceHandle voice, Command c) {
  const int index = Find(voice);
  if (index < 0) return -1;
  c.index = static_cast<std::uint8_t>(index);
  c.generation = voice.value >> kIndexBits;
  return Send(c) ? index : -1;
}

void Mixer::SetGains(VoiceHandle voice, float left, float right) {
  Command c;
  c.op = Op::Gains;
  c.a = ClampGain(left);
  c.b = ClampGain(right);
  const int index = SendTo(voice, c);
  // Keeps the loudness that ChooseSlot compares in step with the gains actually queued.
  if (index >= 0) shadows_[static_cast<std::size_t>(index)].loudness = std::max(c.a, c.b);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
  Command c;
  c.op = Op::Pitch;
  c.a = ClampPitch(pitch);
  SendTo(voice, c);
}

void Mixer::SetPaused(VoiceHandle voice, bool paused) {
  Command c;
  c.op = Op::Pause;
  c.flag = paused;
  SendTo(voice, c);
}

void Mixer::Stop(VoiceHandle voice) {
  Command c;
  c.op = Op::Stop;
  const int index = SendTo(voice, c);
  // The handle goes stale at once and the slot can be reused, since a later Play is queued behind
  // this Stop.
  if (index >= 0) Release(index);
}

void Mixer::FadeTo(VoiceHandle voice, float level, float seconds, bool stopAtEnd) {
  Command c;
  c.op = Op::Fade;
  c.a = Clamp01(level);
  c.b = std::max(seconds, 0.0f);
  c.flag = stopAtEnd;
  SendTo(voice, c);
}

bool Mixer::IsPlaying(VoiceHandle voice) const { return Find(voice) >= 0; }

float Mixer::PlaybackTime(VoiceHandle voice) const {
  const int index = Find(voice);
  return index < 0 ? 0.0f : time_[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

void Mixer::SendVolume(Op op, float volume) {
  Command c;
  c.op = op;
  c.a = volume;
  Send(c);
}

void Mixer::SetMasterVolume(float volume) { SendVolume(Op::Master, master_ = Clamp01(volume)); }
void Mixer::SetMusicVolume(float volume) { SendVolume(Op::Music, music_ = Clamp01(volume)); }

int Mixer::ActiveVoiceCount() const {
  int count = 0;
  for (int i = 0; i < voiceCount_; ++i) {
    const Shadow& s = shadows_[static_cast<std::size_t>(i)];
    if (s.busy && ended_[static_cast<std::size_t>(i)].load(std::memory_order_acquire) != s.generation) ++count;
  }
  return count;
}

// ---------------------------------------------------------------- audio thread

void Mixer::ApplyCommands() {
  Command c;
  while (commands_.Pop(c)) Apply(c);
}

void Mixer::Apply(const Command& c) {
  if (c.op == Op::Master) {
    masterRamp_.GlideTo(c.a, kRampFrames);
    return;
  }
  if (c.op == Op::Music) {
    musicRamp_.GlideTo(c.a, kRampFrames);
    return;
  }
  Voice& v = voices_[c.index];
  if (c.op == Op::Play) {
    // Resets ramps, fade and pause along with the rest. A stolen voice is overwritten here without
    // EndVoice; its old handle is already stale through the shadow's new generation.
    v = Voice{};
    v.clip = c.clip;
    v.generation = c.generation;
    v.active = true;
    v.loop = c.flag;
    v.bus = c.bus;
    v.gainL.Set(c.a);
    v.gainR.Set(c.b);
    // Clip frames per output frame: a 24000 Hz clip at pitch 2 steps by 1.0, at pitch 1 by 0.5.
    v.step = c.c * static_cast<double>(c.clip->SampleRate()) / kSampleRate;
    v.position = static_cast<double>(c.d) * c.clip->SampleRate();
    if (c.e > 0.0f) {
      v.fade = 0.0f;
      // The target is already 1 from the reset. A fade-in of 0.5 s rises by 1/24000 a frame.
      v.fadeStep = 1.0f / (c.e * kSampleRate);
    }
    // A looping start wraps: 2.5 s into a 1 s clip begins at 0.5 s. Without a loop, a start past
    // the end finishes the voice before it is mixed.
    if (v.loop) {
      v.position = std::fmod(v.position, static_cast<double>(c.clip->Frames()));
    } else if (v.position >= static_cast<double>(c.clip->Frames())) {
      EndVoice(c.index);
    }
    return;
  }
  if (!v.active || v.generation != c.generation) return;  // the voice has moved on
  switch (c.op) {
    case Op::Gains:
      v.gainL.GlideTo(c.a, kRampFrames);
      v.gainR.GlideTo(c.b, kRampFrames);
      break;
    case Op::Pitch: v.step = c.a * static_cast<double>(v.clip->SampleRate()) / kSampleRate; break;
    case Op::Pause: v.paused = c.flag; break;
    case Op::Stop: EndVoice(c.index); break;
    case Op::Fade: {
      v.fadeTarget = c.a;
      v.stopAtFadeEnd = c.flag;
      const float frames = c.b * kSampleRate;
      // Less than one frame is applied at once, which also avoids dividing by zero.
      if (frames < 1.0f) {
        v.fade = v.fadeTarget;
        v.fadeStep = 0.0f;
        if (v.stopAtFadeEnd) EndVoice(c.index);
      } else {
        // Measured from the current level, so a fade that interrupts another carries on without a
        // jump.
        v.fadeStep = (v.fadeTarget - v.fade) / frames;
      }
      break;
    }
    default: break;
  }
}

void Mixer::EndVoice(int index) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v.active = false;
  v.clip = nullptr;
  // Stored last, after the clip pointer is cleared: release pairs with the acquire loads on the
  // main thread, which may retire the clip once it sees this value. Callers must not use v.clip
  // afterwards.
  ended_[static_cast<std::size_t>(index)].store(v.generation, std::memory_order_release);
}

void Mixer::AdvanceFade(Voice& v, int index, int frames) {
  if (v.fadeStep == 0.0f) return;
  v.fade += v.fadeStep * static_cast<float>(frames);
  // The sign of the step decides which side counts as arrived, as a block step can overshoot the
  // target either way.
  if ((v.fadeStep > 0.0f && v.fade >= v.fadeTarget) || (v.fadeStep < 0.0f && v.fade <= v.fadeTarget)) {
    v.fade = v.fadeTarget;
    v.fadeStep = 0.0f;
    if (v.stopAtFadeEnd) EndVoice(index);
  }
}

void Mixer::MixVoice(Voice& v, int index, float* bus, int frames) {
  const AudioClip& clip = *v.clip;
  const float* data = clip.Data();
  if (!data) {  // a silent clip keeps its time and adds nothing
    AdvanceVoice(v, index, frames);
    return;
  }
  const auto length = static_cast<double>(clip.Frames());
  // Needs at least one frame; Play refuses empty clips.
  const std::size_t last = clip.Frames() - 1;
  const bool stereo = clip.Channels() == 2;
  for (int i = 0; i < frames; ++i) {
    // Linear interpolation: position 10.25 gives three quarters of frame 10 and one quarter of
    // frame 11.
    const auto i0 = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i0));
    // The sample after the last one is the first again when looping, silence otherwise.
    const std::size_t i1 = i0 < last ? i0 + 1 : 0;
    const float tailWeight = (i0 < last || v.loop) ? frac : 0.0f;
    float l, r;
    if (stereo) {
      l = data[i0 * 2] + (data[i1 * 2] - data[i0 * 2]) * tailWeight;
      r = data[i0 * 2 + 1] + (data[i1 * 2 + 1] - data[i0 * 2 + 1]) * tailWeight;
    } else {
      l = r = data[i0] + (data[i1] - data[i0]) * tailWeight;
    }
    // Read before stepping, so a fade-in's first frame is silent.
    float fade = v.fade;
    if (v.fadeStep != 0.0f) {
      v.fade += v.fadeStep;
      if ((v.fadeStep > 0.0f && v.fade >= v.fadeTarget) || (v.fadeStep < 0.0f && v.fade <= v.fadeTarget)) {
        v.fade = v.fadeTarget;
        v.fadeStep = 0.0f;
        if (v.stopAtFadeEnd) {
          EndVoice(index);
          return;
        }
      }
    }
    bus[i * 2] += l * v.gainL.Next() * fade;
    bus[i * 2 + 1] += r * v.gainR.Next() * fade;
    v.position += v.step;
    if (v.position >= length) {
      if (!v.loop) {
        EndVoice(index);
        return;
      }
      // Keeps the fraction, so the loop stays in time, and copes with a step longer than the clip:
      // 101.25 in a clip of 100 frames becomes 1.25.
      v.position = std::fmod(v.position, length);
    }
  }
}

// Moves a voice on in one block, for Advance and for clips without samples. It returns right after
// ending the voice because the clip pointer is then null.
void Mixer::AdvanceVoice(Voice& v, int index, int frames) {
  v.gainL.Skip(frames);
  v.gainR.Skip(frames);
  const auto length = static_cast<double>(v.clip->Frames());
  v.position += v.step * frames;
  if (v.position >= length) {
    if (!v.loop) {
      EndVoice(index);
      return;
    }
    v.position = std::fmod(v.position, length);
  }
  AdvanceFade(v, index, frames);
}

void Mixer::Render(float* out, int frames) {
  ApplyCommands();
  while (frames > 0) {
    // Long requests are cut to fit the bus buffers: 600 frames run as 256, 256 and 88.
    const int n = std::min(frames, kChunk);
    std::fill_n(effectsBus_.data(), n * 2, 0.0f);
    std::fill_n(musicBus_.data(), n * 2, 0.0f);
    for (int i = 0; i < voiceCount_; ++i) {
      Voice& v = voices_[static_cast<std::size_t>(i)];
      // A paused voice keeps its position, gain ramps and fade where they are.
      if (!v.active || v.paused) continue;
      MixVoice(v, i, v.bus == Bus::Music ? musicBus_.data() : effectsBus_.data(), n);
    }
    for (int f = 0; f < n; ++f) {
      // Ramps step once per stereo frame, so both channels get the same volume.
      const float master = masterRamp_.Next();
      const float music = musicRamp_.Next();
      out[f * 2] = SoftLimit((effectsBus_[f * 2] + musicBus_[f * 2] * music) * master);
      out[f * 2 + 1] = SoftLimit((effectsBus_[f * 2 + 1] + musicBus_[f * 2 + 1] * music) * master);
    }
    out += n * 2;
    frames -= n;
  }
  for (int i = 0; i < voiceCount_; ++i) {
    const Voice& v = voices_[static_cast<std::size_t>(i)];
    // Ended voices are skipped because their clip pointer is null. The time is in the clip's own
    // seconds, so pitch changes how fast it runs.
    if (v.active) {
      time_[static_cast<std::size_t>(i)].store(static_cast<float>(v.position / v.clip->SampleRate()),
                                               std::memory_order_relaxed);
    }
  }
}

void Mixer::Advance(int frames) {
  ApplyCommands();
  masterRamp_.Skip(frames);
  musicRamp_.Skip(frames);
  for (int i = 0; i < voiceCount_; ++i) {
    Voice& v = voices_[static_cast<std::size_t>(i)];
    if (!v.active || v.paused) continue;
    AdvanceVoice(v, i, frames);
    // Checked again because AdvanceVoice may just have ended the voice and cleared its clip.
    if (v.active) {
      time_[static_cast<std::size_t>(i)].store(static_cast<float>(v.position / v.clip->SampleRate()),
                                               std::memory_order_relaxed);
    }
  }
}

}  // namespace Engine::Audio
