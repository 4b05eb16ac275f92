#pragma once
// Small building blocks for synthesising sound effects and music offline (at start, not in the
// audio callback): deterministic noise, oscillators, envelopes, RBJ biquad filters, a Schroeder
// style reverb and buffer helpers. Everything runs at the mixer's 48 kHz.
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine::Audio::Dsp {

inline constexpr float kRate = 48000.0f;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

constexpr int Frames(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }
inline float Seconds(int frame) { return static_cast<float>(frame) / kRate; }
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// xorshift32: the same seed gives the same sound on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float White() {  // [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  float Uniform(float lo, float hi) { return lo + (White() * 0.5f + 0.5f) * (hi - lo); }

 private:
  std::uint32_t state_;
};

// Attack to 1 in `attack` seconds, then exponential decay with time constant `decay`.
inline float AttackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}
// Exponential glide from `from` to `to` with time constant `tau` (pitch sweeps).
inline float Glide(float t, float from, float to, float tau) { return to + (from - to) * std::exp(-t / tau); }

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass, Peak };
  void Set(Kind kind, float hz, float q, float gainDb = 0.0f);
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0.0f; }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  void SetLowPass(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kRate); }
  float LowPass(float x) { return y_ += a_ * (x - y_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1.0f, y_ = 0.0f;
};

// Band-limited (polyBLEP) oscillators driven by a phase in [0, 1).
class Oscillator {
 public:
  enum class Shape { Sine, Saw, Square, Triangle };
  explicit Oscillator(Shape shape = Shape::Sine, float phase = 0.0f) : shape_(shape), phase_(phase) {}
  float Next(float hz);

 private:
  Shape shape_;
  float phase_;
};

// Stereo reverb: parallel damped combs into series all-passes per channel, with decorrelated
// delay lengths so mono input gets width.
class Reverb {
 public:
  Reverb(float roomSize, float damping);
  void Process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  static float RunComb(Comb& c, float in, float feedback, float damp);
  static float RunAllPass(AllPass& a, float in);
  Comb combs_[2][6];
  AllPass allPasses_[2][3];
  float feedback_, damping_;
};

// Buffer helpers.
void Normalize(std::vector<float>& samples, float peak);
float Peak(const std::vector<float>& samples);
// Short raised-cosine fades at both ends so a clip never starts or stops with a click.
void FadeEdges(std::vector<float>& samples, int channels, float inSeconds, float outSeconds);
// Adds `src` into `dst` starting at `offset` frames (mono into mono).
void MixInto(std::vector<float>& dst, const std::vector<float>& src, int offset, float gain);
// A rational tanh (error < 2.5% of full scale, exact sign and limits), many times cheaper than
// std::tanh; used for saturation, where the exact curve does not matter.
inline float FastTanh(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace Engine::Audio::Dsp
