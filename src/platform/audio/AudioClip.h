#pragma once
// Sampled sound in memory: 32-bit float frames, mono or interleaved stereo, at its own sample rate
// (the mixer resamples). Clips are immutable once built and shared between the game and the mixer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Audio {

class AudioClip {
 public:
  // `samples` holds frames × channels values. channels is 1 or 2, sampleRate in [8000, 192000].
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
  // A silent clip: `frames` long with no samples, for a process whose output goes nowhere. It
  // lasts and plays as long as the sound it stands for; Data() is null and Samples() empty.
  AudioClip(std::string name, int channels, int sampleRate, std::size_t frames);

  bool Silent() const { return samples_.empty() && frames_ > 0; }

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  std::size_t Frames() const { return frames_; }
  float Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }  // seconds
  const float* Data() const { return samples_.empty() ? nullptr : samples_.data(); }
  std::span<const float> Samples() const { return samples_; }

  // Writes 32-bit float WAV (keeps values above full scale, so a level check sees real peaks).
  // A silent clip has nothing to write: false, with the reason.
  bool WriteWav(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::size_t frames_;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// RIFF/WAVE reading: PCM 8, 16, 24 and 32 bit, IEEE float 32 and 64 bit, WAVE_FORMAT_EXTENSIBLE
// of those; 1 or 2 channels (more are mixed down to stereo by dropping the rest). Anything else,
// and every truncated or inconsistent file, gives null and a reason in `error`.
ClipPtr ParseWav(std::span<const std::uint8_t> bytes, std::string name, std::string* error = nullptr);
// No WAV file larger than this is read (three minutes of 48 kHz stereo 16-bit sound are 35 MB).
inline constexpr std::size_t kMaxWavFileBytes = 64u << 20;
ClipPtr LoadWav(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace Engine::Audio
