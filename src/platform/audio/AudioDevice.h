#pragma once
// Where mixed sound goes. The SDL device pulls buffers from the mixer on its own thread; the null
// device produces nothing and is clocked by the frame loop, so headless runs keep the same voice
// timing (a clip still "plays" for its length) at almost no cost.
#include <memory>
#include <string>

namespace Engine::Audio {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsNull() const = 0;
  virtual void SetPaused(bool paused) = 0;
  // The null device advances the mixer by this much time; a real device ignores it.
  virtual void Tick(float seconds) = 0;
  virtual std::string Describe() const = 0;
};

std::unique_ptr<AudioDevice> CreateNullDevice(Mixer& mixer);
// Opens the default output at 48 kHz float stereo (SDL converts when the hardware differs).
// Null and `error` filled when SDL has no usable audio driver.
std::unique_ptr<AudioDevice> OpenSdlDevice(Mixer& mixer, std::string* error = nullptr);

}  // namespace Engine::Audio
