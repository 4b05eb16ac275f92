/*
 * Implements the filter design, oscillator, reverb and buffer helpers from which sounds are built
 * sample by sample. Biquad, Oscillator and Reverb carry state from one call to the next, so an
 * instance serves one signal and must be fed in time order. The buffer helpers work in place on
 * whole vectors, usually once the samples exist.
 */
#include "platform/audio/Dsp.h"

#include <algorithm>

namespace Engine::Audio::Dsp {

// Changes the coefficients but not the filter's memory, so a sound can sweep the frequency while
// it runs.
void Biquad::Set(Kind kind, float hz, float q, float gainDb) {
  // The upper limit of 21600 Hz stays below half the sample rate, which keeps sin(w) and alpha
  // positive; the floor on q prevents a division by zero.
  hz = std::clamp(hz, 10.0f, kRate * 0.45f);
  q = std::max(q, 0.05f);
  const float w = kTwoPi * hz / kRate;
  const float cw = std::cos(w), sw = std::sin(w);
  const float alpha = sw / (2.0f * q);
  float b0, b1, b2, a0, a1, a2;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::BandPass:  // 0 dB peak gain
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    default: {
      // Dividing by 40 gives the square root of the linear gain. At the centre frequency the
      // response is A * A: 6 dB gives A of about 1.41 and a gain of about 2.
      const float A = std::pow(10.0f, gainDb / 40.0f);
      b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
      a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
      break;
    }
  }
  // Dividing by a0 here saves Process from doing it for every sample.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

namespace {
// Smooths a waveform's jump over one step on each side of the phase wrap. At t = 0 it returns -1,
// so a saw gives -1 - (-1) = 0, the middle of its jump. With dt = 0 neither branch runs, so
// nothing divides by zero.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
}  // namespace

float Oscillator::Next(float hz) {
  // Below half a cycle per sample the two correction zones cannot overlap, and one subtraction is
  // enough to wrap the phase.
  const float dt = std::clamp(hz / kRate, 0.0f, 0.49f);
  float out = 0.0f;
  switch (shape_) {
    case Shape::Sine: out = std::sin(kTwoPi * phase_); break;
    case Shape::Saw: out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt); break;
    case Shape::Square: {
      // The falling edge sits at phase 0.5, where `shifted` wraps to 0 and the second correction
      // applies.
      float shifted = phase_ + 0.5f;
      if (shifted >= 1.0f) shifted -= 1.0f;
      out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(shifted, dt);
      break;
    }
    case Shape::Triangle: {  // starts at 0 rising, like the sine; harmonics fall fast enough
      float p = phase_ + 0.75f;
      if (p >= 1.0f) p -= 1.0f;
      out = 4.0f * std::fabs(p - 0.5f) - 1.0f;
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

// Feedback ranges from 0.7 to 0.98; staying under 1 makes the echoes die away.
Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
  static constexpr int kComb[6] = {1116, 1188, 1277, 1356, 1422, 1491};  // at 44.1 kHz
  static constexpr int kAllPass[3] = {556, 441, 341};
  for (int ch = 0; ch < 2; ++ch) {
    // The second channel's lines are 23 units longer before rate conversion: 1116 becomes 1214
    // samples on the left, 1139 becomes 1239 on the right.
    const int spread = ch * 23;
    for (int i = 0; i < 6; ++i)
      combs_[ch][i].line.assign(static_cast<std::size_t>((kComb[i] + spread) * kRate / 44100.0f), 0.0f);
    for (int i = 0; i < 3; ++i)
      allPasses_[ch][i].line.assign(static_cast<std::size_t>((kAllPass[i] + spread) * kRate / 44100.0f), 0.0f);
  }
}

float Reverb::RunComb(Comb& c, float in, float feedback, float damp) {
  const float out = c.line[c.pos];
  // A low-pass inside the loop: higher damping makes treble fade faster than bass on each pass.
  c.store = out * (1.0f - damp) + c.store * damp;
  c.line[c.pos] = in + c.store * feedback;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::RunAllPass(AllPass& a, float in) {
  const float buffered = a.line[a.pos];
  a.line[a.pos] = in + buffered * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return buffered - in;
}

// Returns the reverberation alone; a caller that wants the dry signal adds it. The input is scaled
// down because six resonating combs are summed.
void Reverb::Process(float in, float& outLeft, float& outRight) {
  float out[2];
  for (int ch = 0; ch < 2; ++ch) {
    float sum = 0.0f;
    for (Comb& c : combs_[ch]) sum += RunComb(c, in * 0.05f, feedback_, damping_);
    for (AllPass& a : allPasses_[ch]) sum = RunAllPass(a, sum);
    out[ch] = sum;
  }
  outLeft = out[0];
  outRight = out[1];
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
  const float current = Peak(samples);
  // An empty or silent buffer has no peak to scale from and is left as it is.
  if (current <= 0.0f) return;
  const float scale = peak / current;
  for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, int channels, float inSeconds, float outSeconds) {
  const int frames = static_cast<int>(samples.size()) / channels;
  // Limiting each fade to half the clip keeps the two from overlapping in very short sounds.
  const int in = std::min(Frames(inSeconds), frames / 2), out = std::min(Frames(outSeconds), frames / 2);
  for (int f = 0; f < in; ++f) {
    const float g = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(f) / static_cast<float>(in));
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(f * channels + c)] *= g;
  }
  for (int f = 0; f < out; ++f) {
    const float g = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(f) / static_cast<float>(out));
    const int frame = frames - 1 - f;
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(frame * channels + c)] *= g;
  }
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, int offset, float gain) {
  // A negative offset drops the whole source. Otherwise the target grows as needed: 50 samples at
  // offset 80 stretch 100 samples to 130.
  if (offset < 0) return;
  const std::size_t start = static_cast<std::size_t>(offset);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

}  // namespace Engine::Audio::Dsp
