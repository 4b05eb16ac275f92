/*
 * Tests the component layer of the audio system: sources and listeners on game objects, one-shots,
 * music, and the device that drives the mix. The fixture starts the system on the null backend; a
 * test then changes fields or transforms, and Hear() pushes those changes into the mixer and
 * renders frames by hand. Tests about clip timing call Frames() instead, so playback moves with
 * frame time. The two device tests at the end do without the fixture, run on SDL's dummy driver
 * and wait in real time. Their last step puts the system back on the null backend.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;
using namespace Engine::Audio;
using AudioTest::ConstantClip;

class AudioComponents : public Testing::EngineFixture {
 protected:
  AudioComponents() : system_(AudioSystem::Start(Backend::Null)) { loop_->AddSystem(system_); }

  // Renders by hand (the null device only keeps time) after letting the system push its updates.
  std::vector<float> Hear(int frames) {
    // A step of zero carries fields and positions into the mixer without asking for time to pass,
    // so the render below sets how far the clips move.
    system_.Update(0.0f);
    return AudioTest::Render(system_.mixer(), frames);
  }

  // Starts nothing by itself: playOnAwake is off, so a test can still set loop or volume before
  // Play(). A blend of 1 makes level and ear depend on position; tests that pass 0 hear the clip's
  // own value.
  AudioSource& Source(Vector3 at, ClipPtr clip, float blend = 1.0f) {
    GameObject& go = GameObject::Create("source");
    go.transform().SetPosition(at);
    AudioSource& s = go.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.spatialBlend = blend;
    s.clip = std::move(clip);
    return s;
  }

  AudioSystem& system_;
};

TEST_F(AudioComponents, APositionalSourceIsHeardFromWhereItIsRelativeToTheListener) {
  GameObject& ears = GameObject::Create("camera");
  ears.AddComponent<AudioListener>();
  AudioSource& source = Source({2, 0, 0}, ConstantClip(0.5f, 48000));
  source.loop = true;
  source.Play();
  auto out = Hear(512);
  EXPECT_NEAR(out[1], 0.25f, 1e-4f);  // right ear, 2 m away: half level
  EXPECT_NEAR(out[0], 0.0f, 1e-4f);

  source.transform().SetPosition({-4, 0, 0});
  out = Hear(512);
  // A moved source glides to its new gains, so the last of the 512 frames is read: 0.5 at 4 m
  // gives 0.5 / 4 = 0.125, now on the left.
  EXPECT_NEAR(out[511 * 2], 0.125f, 1e-4f);
  EXPECT_NEAR(out[511 * 2 + 1], 0.0f, 1e-4f);

  // Turning the listener around swaps the ears.
  ears.transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
  out = Hear(512);
  EXPECT_NEAR(out[511 * 2], 0.0f, 1e-4f);
  EXPECT_NEAR(out[511 * 2 + 1], 0.125f, 1e-4f);
}

TEST_F(AudioComponents, VolumeAndMuteChangesAreHeardWhilePlaying) {
  AudioSource& source = Source({0, 0, 0}, ConstantClip(0.5f, 48000), 0.0f);
  source.Play();
  EXPECT_NEAR(Hear(512).back(), 0.5f, 1e-5f);
  source.volume = 0.5f;
  EXPECT_NEAR(Hear(512).back(), 0.25f, 1e-5f);
  source.mute = true;
  EXPECT_NEAR(Hear(512).back(), 0.0f, 1e-5f);
}

TEST_F(AudioComponents, PlayOnAwakePlaysAndDisablingStopsEverything) {
  GameObject& go = GameObject::Create("speaker");
  AudioSource& source = go.AddComponent<AudioSource>();
  source.clip = ConstantClip(0.5f, 48000);
  source.playOnAwake = true;
  // Clip and flag were set after the component was added, so the object goes off and on again for
  // activation to find both in place.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  source.PlayOneShot(ConstantClip(0.1f, 48000));
  EXPECT_NEAR(Hear(16)[0], 0.6f, 1e-5f);
  go.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // A one-shot that outlived the deactivation would still show here as 0.1.
  EXPECT_FLOAT_EQ(Hear(16)[0], 0.0f);
}

TEST_F(AudioComponents, OneShotsLayerAndPlayRestartsOnlyTheMainClip) {
  AudioSource& source = Source({0, 0, 0}, ConstantClip(0.5f, 48000), 0.0f);
  source.PlayOneShot(ConstantClip(0.1f, 48000));
  source.PlayOneShot(ConstantClip(0.1f, 48000), 0.5f);
  source.Play();
  source.Play();
  // One main clip and both one-shots: 0.5 + 0.1 + 0.1 × 0.5 = 0.65. The second Play() replaces the
  // first main voice, which is why three voices are counted and not four.
  EXPECT_NEAR(Hear(16)[0], 0.65f, 1e-5f);
  EXPECT_EQ(system_.mixer().ActiveVoiceCount(), 3);
  source.Stop();
  EXPECT_EQ(system_.mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioComponents, PauseKeepsThePlaceAndUnpauseResumes) {
  AudioSource& source = Source({0, 0, 0}, ConstantClip(0.5f, 48000), 0.0f);
  source.Play();
  Frames(6, 0.05f);  // 0.3 s of null-device time
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  // Another 0.5 s passes during the pause. If it counted, Time() would read 0.8 and not 0.3.
  Frames(10, 0.05f);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.3f, 0.02f);
}

TEST_F(AudioComponents, TheNullDeviceKeepsClipTimingInFrameTime) {
  AudioSource& source = Source({0, 0, 0}, ConstantClip(0.5f, 24000), 0.0f);  // 0.5 s
  source.Play();
  Frames(24, 1.0f / 60.0f);  // 0.4 s
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.4f, 0.01f);
  // Twelve more frames bring the total to 0.6 s, past the end of the 0.5 s clip.
  Frames(12, 1.0f / 60.0f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioComponents, ClipAtPointFollowsTheListenerAndMasterVolumeScalesAll) {
  system_.SetListenerPose({{0, 0, 0}, Identity()});
  system_.PlayClipAtPoint(ConstantClip(0.5f, 48000), {0, 0, 4}, 0.8f);
  EXPECT_NEAR(Hear(512).back(), 0.1f, 1e-4f);  // 0.5 × 0.8 × 1/4
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
  EXPECT_NEAR(Hear(512).back(), 0.05f, 1e-4f);
  // The clip is already playing, and its distance drops from 4 to 2: 0.5 × 0.8 × 0.5 master / 2 =
  // 0.1.
  system_.SetListenerPose({{0, 0, 2}, Identity()});
  EXPECT_NEAR(Hear(512).back(), 0.1f, 1e-4f);
}

TEST_F(AudioComponents, MusicFadesInAndCrossfadesToANewClip) {
  system_.SetMusicVolume(0.5f);
  const ClipPtr first = ConstantClip(0.4f, 48000), second = ConstantClip(0.2f, 48000);
  system_.PlayMusic(first, 0.1f);
  EXPECT_TRUE(system_.MusicPlaying());
  auto out = Hear(9600);
  // The 0.1 s fade is 4800 frames, so frame 2400 has 0.4 × 0.5 × 0.5 = 0.1.
  EXPECT_NEAR(out[2400 * 2], 0.1f, 0.005f);  // halfway up the fade, at half music volume
  EXPECT_NEAR(out.back(), 0.2f, 1e-4f);

  system_.PlayMusic(first, 0.1f);  // the same clip again: no restart
  // A restart would fade in from silence again, and this first sample would be near 0.
  EXPECT_NEAR(Hear(16)[0], 0.2f, 1e-4f);

  system_.PlayMusic(second, 0.1f);
  out = Hear(9600);
  EXPECT_NEAR(out[2400 * 2], 0.5f * (0.4f * 0.5f + 0.2f * 0.5f), 0.005f);
  EXPECT_NEAR(out.back(), 0.1f, 1e-4f);
  // The faded-out clip must give its voice back, leaving just the new music.
  EXPECT_EQ(system_.mixer().ActiveVoiceCount(), 1);

  system_.StopMusic(0.05f);
  // MusicPlaying() turns false at once, while the 2400-frame fade is still to be rendered.
  EXPECT_FALSE(system_.MusicPlaying());
  EXPECT_NEAR(Hear(4800).back(), 0.0f, 1e-6f);
}

TEST(AudioDevice, TheSdlDeviceConsumesOnItsOwnThread) {
  // SDL's dummy driver plays into nothing in real time on SDL's own audio thread.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The driver variable must be set before this call, because SDL reads it when its audio starts.
  AudioSystem& system = AudioSystem::Start(Backend::Sdl);
  ASSERT_FALSE(system.IsNull()) << system.DeviceName();
  PlayRequest r;
  r.clip = ConstantClip(0.5f, 2400);  // 50 ms
  const VoiceHandle v = system.mixer().Play(r);
  ASSERT_TRUE(v.Valid());
  // The clip needs about 50 ms; the deadline keeps a stalled device from hanging the test run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (system.mixer().IsPlaying(v) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(system.mixer().IsPlaying(v));
  AudioSystem::Start(Backend::Null);
}

// The desktop starts silent and takes its sound device once its window is up: the music begun
// meanwhile goes on there, and a pause in between holds on the new device too.
TEST(AudioDevice, ALaterSdlDeviceTakesOverTheMixAndItsPause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem& system = AudioSystem::Start(Backend::Null);
  system.PlayMusic(ConstantClip(0.5f, 2400), 0.0f, false);  // 50 ms, once
  system.SetPaused(true);
  system.UseBackend(Backend::Sdl);
  ASSERT_FALSE(system.IsNull()) << system.DeviceName();
  // Three times the clip's length: a device that ignored the pause would have finished the music
  // by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(system.MusicPlaying()) << "a paused device plays nothing";
  system.SetPaused(false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (system.MusicPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(system.MusicPlaying()) << "the new device plays the music to its end";
  AudioSystem::Start(Backend::Null);
}

}  // namespace
