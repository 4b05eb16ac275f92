#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Clips.h"
#include "platform/audio/Mixer.h"

namespace {

using namespace Engine::Audio;

// Every recipe, one thread: the cost of building all sounds lazily on the main thread.
void BM_SynthesizeAllSerial(benchmark::State& state) {
  for (auto _ : state) {
    for (const ClipRecipe& r : Recipes()) benchmark::DoNotOptimize(Synthesize(r));
  }
}
BENCHMARK(BM_SynthesizeAllSerial)->Unit(benchmark::kMillisecond);

// What the game pays at start with SynthesizeAll() on every core.
void BM_SynthesizeAllParallel(benchmark::State& state) {
  for (auto _ : state) {
    Clips::Clear();
    Clips::SynthesizeAll();
  }
  Clips::Clear();
}
BENCHMARK(BM_SynthesizeAllParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesizeOne(benchmark::State& state) {
  const ClipRecipe& recipe = Recipes()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(recipe.name);
  for (auto _ : state) benchmark::DoNotOptimize(Synthesize(recipe));
}
BENCHMARK(BM_SynthesizeOne)->DenseRange(0, static_cast<int>(Recipes().size()) - 1)->Unit(benchmark::kMicrosecond);

// One 1024-frame device buffer with every voice busy: mono effects at varied pitch (resampling)
// and one looping stereo music voice.
void BM_Mix1024(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  Mixer mixer(voices);
  const ClipPtr shot = Clips::Get("shot_sniper");
  const ClipPtr music = Clips::Get("music_loop");
  PlayRequest m;
  m.clip = music;
  m.loop = true;
  m.bus = Bus::Music;
  mixer.Play(m);
  for (int i = 1; i < voices; ++i) {
    PlayRequest r;
    r.clip = shot;
    r.loop = true;
    r.pitch = 0.9f + 0.01f * static_cast<float>(i);
    r.gainLeft = 0.3f;
    r.gainRight = 0.2f;
    mixer.Play(r);
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(mixer.ActiveVoiceCount());
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix1024)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
