#include <SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace Engine::Audio {

namespace {

class SdlDevice final : public AudioDevice {
 public:
  SdlDevice(SDL_AudioDeviceID id, std::string driver) : id_(id), driver_(std::move(driver)) {}
  ~SdlDevice() override {
    SDL_CloseAudioDevice(id_);  // waits for a callback in progress, so the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool IsNull() const override { return false; }
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }
  void Tick(float) override {}
  std::string Describe() const override { return "sdl:" + driver_; }

  static void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID id_;
  std::string driver_;
};

// A failed open leaves SDL's audio subsystem running rather than quitting it: quitting waits for
// the driver's device-watching thread to wake (a tenth of a second with ALSA on a machine without
// a sound card), which the start of the game would spend for nothing. One such reference is kept
// for the whole process; further failures give theirs back.
void KeepSubsystemAfterFailedOpen() {
  static bool kept = false;
  if (kept) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  kept = true;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlDevice(Mixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // ~10.7 ms per buffer
  want.callback = &SdlDevice::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    KeepSubsystemAfterFailedOpen();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  auto device = std::make_unique<SdlDevice>(id, driver ? driver : "?");
  SDL_PauseAudioDevice(id, 0);
  return device;
}

}  // namespace Engine::Audio
