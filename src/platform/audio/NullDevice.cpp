/*
 * Drives the mixer without sound hardware: each Tick turns elapsed seconds into whole frames for
 * Mixer::Advance, so playback time still passes.
 */
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace Engine::Audio {

namespace {

class NullDevice final : public AudioDevice {
 public:
  explicit NullDevice(Mixer& mixer) : mixer_(mixer) {}
  bool IsNull() const override { return true; }
  void SetPaused(bool paused) override { paused_ = paused; }
  void Tick(float seconds) override {
    if (paused_ || !(seconds > 0.0f)) {
      mixer_.Advance(0);  // still take the commands, so the ring never fills
      return;
    }
    // The fraction is carried over so that rounding does not add up: two ticks worth 333.5 frames
    // advance 333, then 334.
    carry_ += static_cast<double>(seconds) * Mixer::kSampleRate;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    mixer_.Advance(static_cast<int>(whole));
  }
  std::string Describe() const override { return "null"; }

 private:
  Mixer& mixer_;
  double carry_ = 0.0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullDevice(Mixer& mixer) { return std::make_unique<NullDevice>(mixer); }

}  // namespace Engine::Audio
