#pragma once
// Small fixtures for mixer tests: clips whose rendered output is easy to predict, and
// measurements of rendered buffers.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace AudioTest {

using Engine::Audio::AudioClip;
using Engine::Audio::ClipPtr;

// Every sample has the same value: the output is the gains, read directly.
inline ClipPtr ConstantClip(float value, int frames, int rate = 48000) {
  return std::make_shared<AudioClip>("constant", 1, rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

inline ClipPtr SineClip(float hz, float seconds, int rate = 48000) {
  std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return std::make_shared<AudioClip>("sine", 1, rate, std::move(s));
}

// Renders `frames` stereo frames.
inline std::vector<float> Render(Engine::Audio::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, -99.0f);
  mixer.Render(out.data(), frames);
  return out;
}

// Frequency of channel 0 from its rising zero crossings.
inline float Frequency(const std::vector<float>& stereo, int rate = 48000) {
  int crossings = 0, first = -1, last = -1;
  for (std::size_t f = 1; f < stereo.size() / 2; ++f) {
    if (stereo[(f - 1) * 2] < 0.0f && stereo[f * 2] >= 0.0f) {
      if (first < 0) first = static_cast<int>(f);
      last = static_cast<int>(f);
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0f;
  return static_cast<float>(crossings - 1) * static_cast<float>(rate) / static_cast<float>(last - first);
}

inline float Rms(const float* samples, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

}  // namespace AudioTest
