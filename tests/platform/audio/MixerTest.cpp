/*
 * Tests the mixer alone, with no device attached. A request goes in through Play(), Render()
 * writes interleaved stereo and moves the voices on, and the returned handle is used to change or
 * query the voice. Constant clips let a sample be read as clip value times gains, summed over the
 * voices. Gain and volume changes glide over Mixer::kRampFrames, so tests of the settled level
 * render past the ramp first. Clips are shared with the mixer until Collect() lets go of those no
 * longer read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AudioTestSupport.h"
#include "platform/audio/Mixer.h"

namespace {

using namespace Engine::Audio;
using namespace AudioTest;

// Fills in clip and gains and leaves the other fields at their defaults; tests change loop, pitch,
// fade or bus on the result before playing it.
PlayRequest Request(ClipPtr clip, float left = 1.0f, float right = 1.0f) {
  PlayRequest r;
  r.clip = std::move(clip);
  r.gainLeft = left;
  r.gainRight = right;
  return r;
}

TEST(Mixer, VoiceGainsScaleEachChannel) {
  Mixer mixer(4);
  mixer.Play(Request(ConstantClip(0.5f, 4800), 0.2f, 0.8f));
  const auto out = Render(mixer, 256);
  for (int f = 0; f < 256; ++f) {
    // 0.5 × 0.2 = 0.1 left and 0.5 × 0.8 = 0.4 right, from frame 0 on: starting gains apply at
    // once, without a ramp.
    EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(f) * 2], 0.1f);
    EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(f) * 2 + 1], 0.4f);
  }
}

TEST(Mixer, VoicesSumAndStereoClipsKeepTheirChannels) {
  Mixer mixer(4);
  mixer.Play(Request(ConstantClip(0.25f, 4800)));
  // Three interleaved frames of 0.1 left and 0.3 right. Over the mono 0.25 they give 0.35 and
  // 0.55; a clip folded to mono would give equal sides.
  mixer.Play(Request(std::make_shared<AudioClip>("lr", 2, 48000, std::vector<float>{0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 0.3f})));
  const auto out = Render(mixer, 3);
  EXPECT_FLOAT_EQ(out[0], 0.35f);
  EXPECT_FLOAT_EQ(out[1], 0.55f);
}

TEST(Mixer, GainChangesGlideWithoutJumps) {
  Mixer mixer(4);
  const VoiceHandle v = mixer.Play(Request(ConstantClip(0.5f, 48000)));
  // Gets the voice sounding at its starting gain, so the change below has a level to glide from.
  Render(mixer, 64);
  mixer.SetGains(v, 0.0f, 0.0f);
  // The 16 extra frames leave room to read a sample 8 frames after the ramp has ended.
  const auto out = Render(mixer, Mixer::kRampFrames + 16);
  // Strictly falling over the ramp, never below the target, silent after it.
  for (int f = 1; f < Mixer::kRampFrames; ++f) EXPECT_LT(out[static_cast<std::size_t>(f) * 2], out[static_cast<std::size_t>(f - 1) * 2]);
  EXPECT_GT(out[0], 0.49f);
  EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(Mixer::kRampFrames + 8) * 2], 0.0f);
}

TEST(Mixer, MasterVolumeScalesEverythingAndMusicVolumeOnlyMusic) {
  struct Case {
    float master, music;
    float expected;  // effects 0.2 + music 0.4
  };
  // The music volume applies to its bus and the master to the sum: the fifth case gives 0.5 × (0.2
  // + 0.4 × 0.5) = 0.2.
  const Case cases[] = {{1.0f, 1.0f, 0.6f}, {0.5f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.2f}, {1.0f, 0.25f, 0.3f},
                        {0.5f, 0.5f, 0.2f}, {0.0f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    Mixer mixer(4);
    mixer.Play(Request(ConstantClip(0.2f, 48000)));
    PlayRequest music = Request(ConstantClip(0.4f, 48000));
    music.bus = Bus::Music;
    mixer.Play(music);
    mixer.SetMasterVolume(c.master);
    mixer.SetMusicVolume(c.music);
    const auto out = Render(mixer, Mixer::kRampFrames * 2);
    EXPECT_NEAR(out.back(), c.expected, 1e-5f) << "master " << c.master << " music " << c.music;
  }
}

TEST(Mixer, VolumesAreClampedToTheUnitRange) {
  Mixer mixer(2);
  mixer.SetMasterVolume(3.0f);
  // Out-of-range values are clamped when set, so the getters return the limits and not what was
  // passed.
  mixer.SetMusicVolume(-1.0f);
  EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(mixer.MusicVolume(), 0.0f);
}

TEST(Mixer, PitchResamplesAndClipRateIsHonoured) {
  struct Case {
    float pitch;
    int clipRate;
    float expectedHz;
  };
  // A 500 Hz tone (at its own rate) played at 48 kHz.
  const Case cases[] = {{1.0f, 48000, 500.0f}, {2.0f, 48000, 1000.0f}, {0.5f, 48000, 250.0f},
                        {1.0f, 24000, 500.0f}, {1.5f, 44100, 750.0f}};
  for (const Case& c : cases) {
    Mixer mixer(2);
    PlayRequest r = Request(SineClip(500.0f, 2.0f, c.clipRate));
    r.pitch = c.pitch;
    mixer.Play(r);
    EXPECT_NEAR(Frequency(Render(mixer, 9600)), c.expectedHz, c.expectedHz * 0.01f)
        << "pitch " << c.pitch << " rate " << c.clipRate;
  }
}

TEST(Mixer, AOneShotEndsAfterItsLengthScaledByPitch) {
  Mixer mixer(2);
  PlayRequest r = Request(ConstantClip(0.5f, 1000));
  r.pitch = 2.0f;
  const VoiceHandle v = mixer.Play(r);
  const auto out = Render(mixer, 1000);
  // At pitch 2 the 1000 frames last 500 output frames. Frame 500 itself is not checked, which
  // leaves room for rounding at the end.
  EXPECT_FLOAT_EQ(out[499 * 2], 0.5f);
  EXPECT_FLOAT_EQ(out[501 * 2], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(Mixer, ALoopWrapsWithoutAGap) {
  Mixer mixer(2);
  PlayRequest r = Request(ConstantClip(0.5f, 100));
  r.loop = true;
  const VoiceHandle v = mixer.Play(r);
  const auto out = Render(mixer, 1000);
  for (int f = 0; f < 1000; ++f) ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(f) * 2], 0.5f) << f;
  EXPECT_TRUE(mixer.IsPlaying(v));
  // The playback time is the position within the loop, not the total played: after ten full rounds
  // it is back at 0.
  EXPECT_NEAR(mixer.PlaybackTime(v), (1000 % 100) / 48000.0f, 1e-6f);
}

TEST(Mixer, StartTimeSkipsIntoTheClipAndPastTheEndPlaysNothing) {
  Mixer mixer(2);
  PlayRequest r = Request(ConstantClip(0.5f, 4800));
  r.startTime = 0.05f;  // 2400 of 4800 frames
  const VoiceHandle v = mixer.Play(r);
  const auto out = Render(mixer, 2500);
  // 2400 frames remain after the skip. Reading two frames to either side of the end allows for
  // rounding of the start time.
  EXPECT_FLOAT_EQ(out[2398 * 2], 0.5f);
  EXPECT_FLOAT_EQ(out[2402 * 2], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(v));

  // One second lies beyond the 0.1 s clip, so the voice must end without a sound.
  r.startTime = 1.0f;
  const VoiceHandle late = mixer.Play(r);
  EXPECT_FLOAT_EQ(Render(mixer, 4)[0], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(late));
}

TEST(Mixer, FadeInRisesLinearlyAndFadeOutStopsTheVoice) {
  Mixer mixer(2);
  PlayRequest r = Request(ConstantClip(0.5f, 48000));  // below the limiter's knee
  r.loop = true;
  r.fadeIn = 0.1f;  // 4800 frames
  const VoiceHandle v = mixer.Play(r);
  const auto in = Render(mixer, 4800);
  EXPECT_NEAR(in[0], 0.0f, 1e-3f);
  // Halfway through the 4800-frame fade the level is 0.5 × 0.5 = 0.25.
  EXPECT_NEAR(in[2400 * 2], 0.25f, 0.005f);
  EXPECT_NEAR(in[4799 * 2], 0.5f, 0.005f);

  // The last argument stops the voice when the fade arrives; the partial fade in the next test
  // passes false and keeps playing.
  mixer.FadeTo(v, 0.0f, 0.05f, true);  // 2400 frames
  const auto out = Render(mixer, 3000);
  EXPECT_NEAR(out[1200 * 2], 0.25f, 0.005f);
  EXPECT_FLOAT_EQ(out[2500 * 2], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(Mixer, FadeToAPartialLevelKeepsPlaying) {
  Mixer mixer(2);
  PlayRequest r = Request(ConstantClip(0.5f, 48000));
  const VoiceHandle v = mixer.Play(r);
  mixer.FadeTo(v, 0.25f, 0.01f, false);
  const auto out = Render(mixer, 1000);
  // The fade takes 480 frames, so the last of 1000 has settled at 0.5 × 0.25 = 0.125.
  EXPECT_NEAR(out.back(), 0.125f, 1e-4f);
  EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST(Mixer, StopSilencesAtOnceAndStaleHandlesDoNothing) {
  Mixer mixer(1);
  const VoiceHandle first = mixer.Play(Request(ConstantClip(0.5f, 48000)));
  Render(mixer, 16);
  mixer.Stop(first);
  EXPECT_FALSE(mixer.IsPlaying(first));
  // Stop() has no ramp: the very next frame is already silent.
  EXPECT_FLOAT_EQ(Render(mixer, 4)[0], 0.0f);

  // The only voice is reused; commands through the old handle must not reach the new sound.
  const VoiceHandle second = mixer.Play(Request(ConstantClip(0.3f, 48000)));
  ASSERT_TRUE(second.Valid());
  EXPECT_NE(first, second);
  mixer.SetGains(first, 0.0f, 0.0f);
  mixer.Stop(first);
  mixer.SetPaused(first, true);
  // Renders past the ramp, because a gain change that got through the old handle would take that
  // long to show fully.
  const auto out = Render(mixer, Mixer::kRampFrames * 2);
  EXPECT_FLOAT_EQ(out.back(), 0.3f);
  EXPECT_TRUE(mixer.IsPlaying(second));
}

TEST(Mixer, PausedVoicesHoldTheirPlace) {
  Mixer mixer(2);
  const VoiceHandle v = mixer.Play(Request(ConstantClip(0.5f, 48000)));
  Render(mixer, 480);
  mixer.SetPaused(v, true);
  EXPECT_FLOAT_EQ(Render(mixer, 4800)[0], 0.0f);
  // 480 frames are 0.01 s; the 4800 rendered during the pause add nothing.
  EXPECT_NEAR(mixer.PlaybackTime(v), 0.01f, 1e-5f);
  mixer.SetPaused(v, false);
  EXPECT_FLOAT_EQ(Render(mixer, 4)[0], 0.5f);
}

TEST(Mixer, AFullPoolStealsTheLeastImportantVoice) {
  struct Playing {
    int priority;
    float gain;
    bool music;
  };
  struct Case {
    const char* what;
    std::vector<Playing> playing;  // started in this order
    int newPriority;
    float newGain;
    int expectedVictim;  // index into playing, -1: the newcomer is dropped
  };
  // A higher priority number means less important. The newcomer at 128 takes the voice at 200,
  // although that one is louder, but a newcomer at 100 is dropped against 10 and 20. Among equal
  // numbers the quieter one loses, and a full tie goes against the oldest voice. Music keeps its
  // voice even against a newcomer at priority 0.
  const std::vector<Case> cases = {
      {"quietest of equals", {{128, 1.0f, false}, {128, 0.3f, false}, {128, 0.8f, false}}, 128, 1.0f, 1},
      {"oldest of identical", {{128, 0.5f, false}, {128, 0.5f, false}}, 128, 0.5f, 0},
      {"highest priority number first", {{10, 0.1f, false}, {200, 1.0f, false}}, 128, 1.0f, 1},
      {"less important newcomer dropped", {{10, 1.0f, false}, {20, 1.0f, false}}, 100, 1.0f, -1},
      {"much quieter equal dropped", {{128, 1.0f, false}, {128, 1.0f, false}}, 128, 0.1f, -1},
      {"music never stolen", {{128, 1.0f, true}, {128, 1.0f, false}}, 128, 1.0f, 1},
      {"only music: dropped", {{128, 1.0f, true}, {128, 1.0f, true}}, 0, 1.0f, -1},
  };
  for (const Case& c : cases) {
    // The pool is exactly as large as the starting list, so it is full when the newcomer arrives.
    Mixer mixer(static_cast<int>(c.playing.size()));
    std::vector<VoiceHandle> handles;
    for (const Playing& p : c.playing) {
      PlayRequest r = Request(ConstantClip(0.1f, 48000), p.gain, p.gain);
      r.priority = p.priority;
      r.bus = p.music ? Bus::Music : Bus::Effects;
      handles.push_back(mixer.Play(r));
    }
    PlayRequest r = Request(ConstantClip(0.1f, 48000), c.newGain, c.newGain);
    r.priority = c.newPriority;
    const VoiceHandle newcomer = mixer.Play(r);
    EXPECT_EQ(newcomer.Valid(), c.expectedVictim >= 0) << c.what;
    // Besides the victim, every other voice must have survived. With -1 no index matches, so all
    // must still be playing.
    for (std::size_t i = 0; i < handles.size(); ++i)
      EXPECT_EQ(mixer.IsPlaying(handles[i]), static_cast<int>(i) != c.expectedVictim) << c.what << " voice " << i;
  }
}

TEST(Mixer, ClipsStayAliveWhileAVoiceReadsThemAndAreReleasedAfter) {
  Mixer mixer(2);
  std::weak_ptr<const AudioClip> watch;
  VoiceHandle v;
  {
    ClipPtr clip = ConstantClip(0.5f, 1000);
    watch = clip;
    // When this scope closes the test's own reference is gone, and the weak pointer then shows
    // whether the mixer still holds the clip.
    v = mixer.Play(Request(clip));
  }
  EXPECT_FALSE(watch.expired());
  EXPECT_FLOAT_EQ(Render(mixer, 500)[0], 0.5f);  // under ASan: no read of a freed clip
  // Only 500 of the 1000 frames are played, so this call must not let go of the clip.
  mixer.Collect();
  EXPECT_FALSE(watch.expired());
  Render(mixer, 600);
  mixer.Collect();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(Mixer, AStolenClipIsKeptUntilTheAudioSideHasSwitched) {
  Mixer mixer(1);
  std::weak_ptr<const AudioClip> watch;
  {
    ClipPtr clip = ConstantClip(0.5f, 48000);
    watch = clip;
    mixer.Play(Request(clip));
  }
  Render(mixer, 16);
  // Until the next Render() the audio side may still be reading the old clip, so Collect() has to
  // keep it although its voice has been given away.
  mixer.Play(Request(ConstantClip(0.2f, 48000)));  // steals the only voice
  mixer.Collect();
  EXPECT_FALSE(watch.expired()) << "released before the audio thread took the new sound";
  Render(mixer, 16);
  mixer.Collect();
  EXPECT_TRUE(watch.expired());
}

TEST(Mixer, AdvanceKeepsTimingWithoutRendering) {
  Mixer mixer(2);
  const VoiceHandle v = mixer.Play(Request(ConstantClip(0.5f, 4800)));
  mixer.Advance(2400);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_NEAR(mixer.PlaybackTime(v), 0.05f, 1e-5f);
  // One frame more than the 2400 that remain, so the end is surely passed.
  mixer.Advance(2401);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(Mixer, ASilentClipPlaysForItsLengthAndAddsNothing) {
  Mixer mixer(2);
  // The std::size_t argument selects the constructor that takes a length in place of samples.
  const VoiceHandle silent = mixer.Play(Request(std::make_shared<AudioClip>("silent", 1, 48000, std::size_t{600})));
  mixer.Play(Request(ConstantClip(0.25f, 4800)));
  const auto out = Render(mixer, 599);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[598 * 2 + 1], 0.25f);
  EXPECT_TRUE(mixer.IsPlaying(silent));
  // 599 of 600 frames have been rendered, so two more take the silent voice past its end.
  Render(mixer, 2);
  EXPECT_FALSE(mixer.IsPlaying(silent));
}

TEST(Mixer, EmptyOrMissingClipsAreRefused) {
  Mixer mixer(2);
  // A refused request returns an invalid handle, both for a missing clip and for one without
  // frames.
  EXPECT_FALSE(mixer.Play(PlayRequest{}).Valid());
  EXPECT_FALSE(mixer.Play(Request(std::make_shared<AudioClip>("empty", 1, 48000, std::vector<float>{}))).Valid());
}

TEST(Mixer, TheLimiterLeavesNormalLevelsAloneAndNeverExceedsFullScale) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f, -0.8f}) EXPECT_FLOAT_EQ(SoftLimit(x), x);
  // From 0.8 upwards the curve must never fall and never pass 1, with negative input mirrored. A
  // curve that dipped would make a louder mix come out quieter.
  float previous = SoftLimit(0.8f);
  for (float x = 0.81f; x < 20.0f; x += 0.05f) {
    const float y = SoftLimit(x);
    EXPECT_LE(y, 1.0f);
    EXPECT_GE(y, previous);
    EXPECT_FLOAT_EQ(SoftLimit(-x), -y);
    previous = y;
  }
  // Many loud voices at once come out limited, not wrapped or clipped hard.
  Mixer mixer(8);
  // The raw sum is 8 × 0.9 = 7.2, far above full scale, and has to come out between 0.95 and 1.
  for (int i = 0; i < 8; ++i) mixer.Play(Request(ConstantClip(0.9f, 4800)));
  const auto out = Render(mixer, 64);
  EXPECT_GT(out[0], 0.95f);
  EXPECT_LE(out[0], 1.0f);
}

}  // namespace
