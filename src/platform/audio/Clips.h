#pragma once
// The game's sounds by name. Every name in Recipes() is synthesised the first time it is asked
// for (a few milliseconds each) or all at once by SynthesizeAll(); a WAV file registered or
// found by LoadFolder() under the same name takes precedence. Main thread only (a prefetch's
// worker runs only the recipe, which is pure).
//
// A process with no audio output (headless, the null device) sets SetSilent(true): recipes then
// give silent clips of their stated length, since game logic reads how long a sound lasts but
// nothing listens to it, and the synthesis (tens of millions of instructions) and the samples'
// memory are skipped.
//
//   auto shot = Engine::Audio::Clips::Get("shot_auto");
//
// The names and what they sound like are listed in docs/audio.md.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Engine::Audio {

struct ClipRecipe {
  const char* name;
  int channels;                      // 1 for effects (positional), 2 for music
  int frames;                        // what build() returns, in frames at 48 kHz
  std::vector<float> (*build)();     // interleaved samples at 48 kHz
};

// Every synthesised clip the game can ask for.
std::span<const ClipRecipe> Recipes();
// Runs one recipe (pure: the same samples every time).
ClipPtr Synthesize(const ClipRecipe& recipe);
// The recipe's clip as a silent one: its name, channels and length, no samples.
ClipPtr SilentClip(const ClipRecipe& recipe);

class Clips {
 public:
  // The clip, or null (with one logged warning per unknown name).
  static ClipPtr Get(std::string_view name);
  static bool Has(std::string_view name);
  // Every name Get() can answer: the recipes and the registered clips, sorted.
  static std::vector<std::string> Names();

  static void Register(std::string name, ClipPtr clip);
  // Reads a WAV file and registers it under `name`; false (logged) when it cannot be read.
  static bool LoadWav(std::string name, const std::filesystem::path& path);
  // Registers every *.wav directly in `folder` under its file name without extension.
  // Returns how many were loaded; a missing folder loads none.
  static int LoadFolder(const std::filesystem::path& folder);

  // Builds every recipe not built yet, spread over `threads` worker threads (0: one per core).
  static void SynthesizeAll(int threads = 0);
  // Starts building the music (the stereo recipes, by far the longest) on worker threads and
  // returns at once; the first Get() of one waits for its work instead of starting it. A game
  // that opens a window calls it early, so the menu finds its music made while it was loading.
  // Nothing happens while silent.
  static void PrefetchMusic();
  // Forgets every built and registered clip.
  static void Clear();

  // Whether recipes give silent clips from now on (off at start). Turning it off forgets the
  // silent clips already made, so the next Get() synthesises the real sound.
  static void SetSilent(bool silent);
  static bool IsSilent();
};

}  // namespace Engine::Audio
