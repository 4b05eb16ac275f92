/*
 * Checks the synthesized sounds and the registry that hands them out by name. The first fixture
 * builds each recipe once for the whole suite, and its tests measure the samples: level, length,
 * edges, likeness, brightness and the seam of the music loop. The second fixture works on the
 * global registry and resets it around each test, because built clips, loaded files and silent
 * mode persist between calls. The helpers at the top reduce a clip to a single number, so that
 * tests can compare sounds or hold them to a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/Clips.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "support/TempDir.h"

namespace {

using namespace Engine::Audio;

// Power-weighted mean frequency over the clip, from 2048-point FFT frames.
float SpectralCentroid(const AudioClip& clip) {
  // The FFT below halves its way down to pairs, so this must be a power of two. At 48 kHz the bins
  // lie 48000 / 2048 = 23.4 Hz apart.
  constexpr std::size_t kN = 2048;
  const std::size_t ch = static_cast<std::size_t>(clip.Channels());
  double weighted = 0.0, total = 0.0;
  std::vector<std::complex<double>> x(kN);
  // The test for start == 0 gives a clip shorter than 2048 frames one pass, padded with zeros
  // below. Otherwise only whole blocks are measured: 5000 frames give blocks at 0 and 2048, and
  // the last 904 frames are left out.
  for (std::size_t start = 0; start + kN <= clip.Frames() || start == 0; start += kN) {
    for (std::size_t i = 0; i < kN; ++i) {
      const std::size_t f = start + i;
      // A Hann window fades each block to zero at its edges; without it the cuts would spread
      // energy into bins the sound doesn't have.
      const double window = 0.5 - 0.5 * std::cos(6.283185307 * static_cast<double>(i) / kN);
      // Reads the first channel only, stepping over the others in the interleaved samples.
      x[i] = f < clip.Frames() ? clip.Samples()[f * ch] * window : 0.0;
    }
    // First the samples are put in bit-reversed order: j counts with its bits mirrored, so i = 1
    // pairs with 1024 and i = 2 with 512. Swapping only when i < j keeps a pair from being swapped
    // back.
    for (std::size_t i = 1, j = 0; i < kN; ++i) {  // iterative radix-2 FFT
      std::size_t bit = kN >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins pairs of finished transforms of len / 2 points into one of len points, in
    // place. u and v are read before either slot is written, and wn turns by w at each step.
    for (std::size_t len = 2; len <= kN; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -6.283185307 / static_cast<double>(len));
      for (std::size_t i = 0; i < kN; i += len) {
        std::complex<double> wn = 1.0;
        for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
          const auto u = x[i + k], v = x[i + k + len / 2] * wn;
          x[i + k] = u + v;
          x[i + k + len / 2] = u - v;
        }
      }
    }
    // Bin 0 is a constant offset and has no pitch, and the upper half mirrors the lower for real
    // input, so both are left out. The 48000 below assumes the rate that the library's clips are
    // checked to have.
    for (std::size_t k = 1; k < kN / 2; ++k) {
      const double m = std::norm(x[k]);
      weighted += m * static_cast<double>(k) * 48000.0 / kN;
      total += m;
    }
    if (start + 2 * kN > clip.Frames()) break;
  }
  // A silent clip has no power to divide by and gives 0.
  return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

float Peak(const AudioClip& clip) {
  float p = 0.0f;
  for (float s : clip.Samples()) p = std::max(p, std::fabs(s));
  return p;
}

// Level over the samples of all channels together, relative to full scale. The floor of 1e-9 keeps
// silence at -180 dB, since the logarithm of zero would be minus infinity.
float RmsDb(const AudioClip& clip) {
  return 20.0f * std::log10(std::max(AudioTest::Rms(clip.Data(), clip.Samples().size()), 1e-9f));
}

// The clips are static and shared by the suite's tests, which must therefore only read them.
class ClipLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const ClipRecipe& r : Recipes()) clips_[r.name] = Synthesize(r);
  }
  // at() throws on a name without a recipe; operator[] would insert a null pointer, which would
  // then be dereferenced.
  static const AudioClip& Clip(const std::string& name) { return *clips_.at(name); }
  static std::map<std::string, ClipPtr> clips_;
};
std::map<std::string, ClipPtr> ClipLibrary::clips_;

TEST_F(ClipLibrary, EveryClipIsAudibleFiniteAndStaysBelowFullScale) {
  for (const auto& [name, clip] : clips_) {
    EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(), [](float s) { return std::isfinite(s); }))
        << name;
    EXPECT_LE(Peak(*clip), 0.9f) << name;
    EXPECT_GT(Peak(*clip), 0.3f) << name;
    // -30 dB is an RMS of about 0.032, so a clip with one lone peak in near silence fails here
    // even though it passes the peak check.
    EXPECT_GT(RmsDb(*clip), -30.0f) << name;
    EXPECT_GT(clip->Length(), 0.04f) << name;
    EXPECT_LT(clip->Length(), 20.0f) << name;
    EXPECT_EQ(clip->SampleRate(), 48000) << name;
  }
}

// A silent clip takes the length the recipe states, so the two must agree.
TEST_F(ClipLibrary, EveryRecipeStatesTheLengthItBuilds) {
  for (const ClipRecipe& r : Recipes()) {
    EXPECT_EQ(Clip(r.name).Frames(), static_cast<std::size_t>(r.frames)) << r.name;
    // A silent clip carries a length and channel count but no samples, hence the null Data()
    // expected below.
    const ClipPtr silent = SilentClip(r);
    EXPECT_EQ(silent->Frames(), Clip(r.name).Frames()) << r.name;
    EXPECT_EQ(silent->Channels(), r.channels) << r.name;
    EXPECT_TRUE(silent->Silent()) << r.name;
    EXPECT_FALSE(silent->Data()) << r.name;
  }
}

TEST_F(ClipLibrary, EffectsStartAndEndWithoutAClick) {
  for (const auto& [name, clip] : clips_) {
    // Stereo clips are skipped here; the music loop has its own check that the end meets the
    // start.
    if (clip->Channels() != 1) continue;
    EXPECT_LT(std::fabs(clip->Samples().front()), 0.02f) << name;
    EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f) << name;
  }
}

TEST_F(ClipLibrary, NoTwoClipsAreNearCopies) {
  // Normalised correlation of the openings: related sounds share a recipe but must not sound alike.
  std::vector<std::pair<std::string, ClipPtr>> all(clips_.begin(), clips_.end());
  for (std::size_t a = 0; a < all.size(); ++a) {
    for (std::size_t b = a + 1; b < all.size(); ++b) {
      const AudioClip& x = *all[a].second;
      const AudioClip& y = *all[b].second;
      if (x.Channels() != y.Channels()) continue;
      // Lengths differ, so only the stretch that both clips have is compared.
      const std::size_t n = std::min(x.Samples().size(), y.Samples().size());
      double xy = 0, xx = 0, yy = 0;
      for (std::size_t i = 0; i < n; ++i) {
        xy += x.Samples()[i] * y.Samples()[i];
        xx += x.Samples()[i] * x.Samples()[i];
        yy += y.Samples()[i] * y.Samples()[i];
      }
      // The result is 1 for the same waveform at any volume, and the absolute value also catches
      // an inverted copy: y = -2x gives 2 / sqrt(1 × 4) = 1. The small term prevents a division by
      // zero.
      EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy + 1e-12), 0.9) << all[a].first << " ~ " << all[b].first;
    }
  }
}

TEST_F(ClipLibrary, SoundsHaveTheCharacterTheirNamesPromise) {
  struct Brighter {
    const char* bright;
    const char* dark;
  };
  const Brighter brighter[] = {
      {"shot_pistol", "shot_shotgun"},   {"hit_armor", "hit_flesh"},       {"ui_click", "explosion_1"},
      {"reload_mag_out", "reload_mag_in"}, {"knife_swing", "launcher_thump"}, {"hit_head", "hit_flesh"},
  };
  for (const Brighter& b : brighter) {
    EXPECT_GT(SpectralCentroid(Clip(b.bright)), SpectralCentroid(Clip(b.dark))) << b.bright << " vs " << b.dark;
  }
  struct Longer {
    const char* longer;
    const char* shorter;
  };
  const Longer longer[] = {{"shot_sniper", "shot_auto"}, {"shot_shotgun", "shot_pistol"},
                           {"explosion_1", "explosion_2"}, {"death_1", "hurt_1"}, {"reload_bolt", "dry_fire"}};
  for (const Longer& l : longer) {
    EXPECT_GT(Clip(l.longer).Length(), Clip(l.shorter).Length()) << l.longer << " vs " << l.shorter;
  }
  // The automatic rifle fires ten or more rounds a second: its shot must be mostly over in 0.1 s.
  const AudioClip& shot = Clip("shot_auto");
  const std::size_t tenth = 4800;
  // RMS is a mean, so the longer tail doesn't count for more by its length. A factor of 4 is about
  // 12 dB. The subtraction is unsigned and needs a shot longer than 4800 frames.
  EXPECT_GT(AudioTest::Rms(shot.Data(), tenth), 4.0f * AudioTest::Rms(shot.Data() + tenth, shot.Frames() - tenth));
}

TEST_F(ClipLibrary, TheMusicLoopIsStereoSteadyAndSeamless) {
  const AudioClip& music = Clip("music_loop");
  ASSERT_EQ(music.Channels(), 2);
  // Four beats a bar at 60 / 126 s each make 32 beats, or about 15.24 s.
  EXPECT_NEAR(music.Length(), 8 * 4 * 60.0f / 126.0f, 0.01f);  // eight bars at 126 bpm
  const auto s = music.Samples();
  const std::size_t frames = music.Frames();
  // The wrap from the last frame to the first is no bigger a step than the loop takes anywhere.
  float largestStep = 0.0f;
  double lr = 0, ll = 0, rr = 0;
  for (std::size_t f = 1; f < frames; ++f) {
    largestStep = std::max(largestStep, std::fabs(s[f * 2] - s[(f - 1) * 2]));
    lr += s[f * 2] * s[f * 2 + 1];
    ll += s[f * 2] * s[f * 2];
    rr += s[f * 2 + 1] * s[f * 2 + 1];
  }
  EXPECT_LE(std::fabs(s[0] - s[(frames - 1) * 2]), largestStep);
  EXPECT_LE(std::fabs(s[1] - s[(frames - 1) * 2 + 1]), largestStep);
  // Identical channels would correlate at exactly 1, so a mono mix copied to both sides fails.
  EXPECT_LT(lr / std::sqrt(ll * rr), 0.995) << "no stereo width";
  EXPECT_NEAR(RmsDb(music), -16.0f, 1.0f);
  // Every bar carries sound: no dropouts in the sequence.
  const std::size_t bar = frames / 8;
  // Samples are interleaved, so offset and count are doubled to turn frames into samples.
  for (std::size_t b = 0; b < 8; ++b) EXPECT_GT(AudioTest::Rms(music.Data() + b * bar * 2, bar * 2), 0.05f) << "bar " << b;
}

TEST_F(ClipLibrary, RecipesArePure) {
  for (const char* name : {"shot_shotgun", "footstep_3", "explosion_2"}) {
    // The pointer is used after the search loop, which relies on Recipes() referring to a list
    // that stays in place.
    const ClipRecipe* recipe = nullptr;
    for (const ClipRecipe& r : Recipes()) {
      if (std::string(r.name) == name) recipe = &r;
    }
    ASSERT_TRUE(recipe) << name;
    const ClipPtr again = Synthesize(*recipe);
    // Compared sample by sample with the suite's copy: a recipe that drew on leftover random state
    // would differ the second time.
    EXPECT_TRUE(std::equal(again->Samples().begin(), again->Samples().end(), Clip(name).Samples().begin())) << name;
  }
}

// Resets before a test as well as after it, so neither an earlier suite nor a failed test leaves
// clips or silent mode behind.
class ClipRegistry : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetRegistry::ResetAll(); }
  void TearDown() override { Engine::ResetRegistry::ResetAll(); }
};

TEST_F(ClipRegistry, NamedClipsAreBuiltOnceAndUnknownNamesWarnOnce) {
  const ClipPtr a = Clips::Get("ui_click");
  ASSERT_TRUE(a);
  // Compares pointers, not contents: the second Get() must return the clip already built.
  EXPECT_EQ(Clips::Get("ui_click"), a);
  Engine::LogCapture log;
  EXPECT_FALSE(Clips::Get("no_such_clip"));
  EXPECT_FALSE(Clips::Get("no_such_clip"));
  EXPECT_EQ(log.Count("unknown clip: no_such_clip"), 1u);
}

TEST_F(ClipRegistry, WavFilesReplaceRecipesAndAddNames) {
  Testing::TempDir dir;
  // 100 frames at 22050 Hz is unlike any recipe at 48 kHz, so the frame count below shows that the
  // file took the recipe's place.
  AudioClip("x", 1, 22050, std::vector<float>(100, 0.1f)).WriteWav(dir / "shot_auto.wav");
  AudioClip("x", 1, 22050, std::vector<float>(50, 0.2f)).WriteWav(dir / "extra_sound.wav");
  Testing::WriteFile(dir / "notes.txt", "not audio");
  Testing::WriteFile(dir / "broken.wav", "RIFF....WAVEjunk");
  Engine::LogCapture log;
  // Two of the four files count. The text file is passed over, and the broken WAV is skipped with
  // a log message that names it.
  EXPECT_EQ(Clips::LoadFolder(dir.Path()), 2);
  EXPECT_TRUE(log.Contains("broken.wav"));
  EXPECT_EQ(Clips::Get("shot_auto")->Frames(), 100u);
  EXPECT_EQ(Clips::Get("extra_sound")->SampleRate(), 22050);
  const auto names = Clips::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "extra_sound"), names.end());
  EXPECT_EQ(Clips::LoadFolder(dir / "missing"), 0);
}

TEST_F(ClipRegistry, SilentModeGivesSilentClipsAndLeavingItBuildsTheRealSound) {
  Testing::TempDir dir;
  AudioClip("x", 1, 22050, std::vector<float>(100, 0.1f)).WriteWav(dir / "extra_sound.wav");
  Clips::LoadFolder(dir.Path());
  Clips::SetSilent(true);
  const ClipPtr shot = Clips::Get("shot_sniper");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->Silent());
  EXPECT_NEAR(shot->Length(), 1.6f, 1e-4f);
  std::string error;
  // There are no samples to write, so the call fails and reports the reason through the error
  // string.
  EXPECT_FALSE(shot->WriteWav(dir / "out.wav", &error));
  EXPECT_NE(error.find("silent"), std::string::npos);
  EXPECT_FALSE(Clips::Get("extra_sound")->Silent()) << "a file's clip is read, never replaced";
  Clips::SynthesizeAll(2);
  EXPECT_TRUE(Clips::Get("music_loop")->Silent());

  Clips::SetSilent(false);
  // The silent clip must not stay cached once the mode is off. The real one has the same number of
  // frames, so timing is unchanged.
  const ClipPtr real = Clips::Get("shot_sniper");
  EXPECT_FALSE(real->Silent());
  EXPECT_EQ(real->Frames(), shot->Frames());
  EXPECT_EQ(Clips::Get("extra_sound")->Frames(), 100u);
}

// A prefetch hands the first Get() the recipe's own sound, once; silence wins over a prefetch
// made before or after it.
TEST_F(ClipRegistry, PrefetchedMusicIsTheRecipesSoundAndSilenceOverridesIt) {
  const auto recipe = std::find_if(Recipes().begin(), Recipes().end(), [](const ClipRecipe& r) { return r.name == std::string("music_loop"); });
  ASSERT_NE(recipe, Recipes().end());
  Clips::PrefetchMusic();
  Clips::PrefetchMusic();  // a second call starts nothing more
  const ClipPtr music = Clips::Get("music_loop");
  ASSERT_TRUE(music);
  EXPECT_FALSE(music->Silent());
  const ClipPtr direct = Synthesize(*recipe);
  // Given both ends, std::equal also requires the lengths to match.
  EXPECT_TRUE(std::equal(music->Samples().begin(), music->Samples().end(), direct->Samples().begin(), direct->Samples().end()));
  EXPECT_EQ(Clips::Get("music_loop"), music);
  Clips::SynthesizeAll(2);
  EXPECT_EQ(Clips::Get("music_loop"), music) << "a built clip is kept";

  // Runs both orders with a reset in between, since music built in one pass would otherwise decide
  // the next. In the second order the prefetch has already been asked for when silence is set, and
  // its sound must still not be handed out.
  for (bool silenceFirst : {true, false}) {
    SCOPED_TRACE(silenceFirst ? "silent, then a prefetch" : "a prefetch, then silent");
    Engine::ResetRegistry::ResetAll();
    if (silenceFirst) Clips::SetSilent(true);
    Clips::PrefetchMusic();
    Clips::SetSilent(true);
    EXPECT_TRUE(Clips::Get("music_loop")->Silent());
  }
}

TEST_F(ClipRegistry, SynthesizeAllBuildsEveryRecipeOnWorkers) {
  Clips::SynthesizeAll(4);
  for (const ClipRecipe& r : Recipes()) {
    const ClipPtr clip = Clips::Get(r.name);
    ASSERT_TRUE(clip) << r.name;
    // Shows that the workers filed each clip under its own name.
    EXPECT_EQ(clip->Name(), r.name);
    EXPECT_EQ(clip->Channels(), r.channels);
  }
}

}  // namespace
