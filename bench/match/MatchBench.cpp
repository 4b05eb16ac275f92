// Whole battles in the booted game, headless: the player standing at its spawn point, the mode's
// bots fighting around it. Each benchmark's label carries the peer figure and our target from the
// performance budget, so the two read side by side:
//   peer (an open-source arena shooter's dedicated server, 9 bots): 38 M instructions of game and
//   bot logic per simulated second at 20 Hz, 49 simulated seconds per CPU second;
//   ours: at most half those instructions at 60 frames per simulated second, at least 200 simulated
//   seconds per CPU second, no allocation in the steady frame, start to the first battle frame at
//   most 50 ms, a headless battle's peak memory (its first navigation build included) at most 40 MB.
// Instruction counts need a PMU, which this class of machine lacks; scripts/match-instructions
// counts them with callgrind instead.
#include <benchmark/benchmark.h>


#include "game/HeadlessGame.h"
#include "match/BattleData.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Scenes.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
// Long enough for the first wave (5 s) to be out and fighting.
constexpr float kWarmUpSeconds = 8.0f;

// The game booted headless in a temporary data folder (its navigation cache included).
class HeadlessBattle {
 public:
  HeadlessBattle() : game_({}, KORVEX_CONTENT_DIR, 7, "MainMenu") {}

  // Town in `mode`, entered at once (as BattleData::StartBattle's load does, without the advert).
  void Enter(GameMode mode) {
    BattleData& battle = BattleData::Current();
    battle.currentGameMode = mode;
    battle.currentMapIndex = 1;
    battle.currentMissionNumber = mode == GameMode::MS ? 0 : -1;
    Engine::SceneManager::LoadSceneImmediate("Town");
  }
  void Leave() { Engine::SceneManager::LoadSceneImmediate("MainMenu"); }
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) game_.Step(kFrame);
  }
  void Frame() { game_.Step(kFrame); }
  static bool RoundOver() {
    const zn_MatchTimeManager* clock = zn_MatchTimeManager::Instance();
    return !clock || clock->IsFinished();
  }

 private:
  Korvex::HeadlessGame game_;
};

// Registered first, so the process's peak is that of booting and playing one battle.
void PeakMemoryOfAHeadlessBattle(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessBattle game;
    game.Enter(GameMode::FFA);
    game.Seconds(30.0f);
    game.Leave();
  }
  state.counters["peak MB"] = static_cast<double>(Engine::PeakResidentKb()) / 1024.0;
  state.SetLabel("target <= 40 MB, first navigation build included");
}
BENCHMARK(PeakMemoryOfAHeadlessBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration is one simulated second (60 frames) of a match: the player and nine bots. The count
// is fixed and inside the shortest round (a team fight reaches its score in about two minutes): left
// to itself the benchmark would run on past the round's end, into frames with no match in them, and
// report those.
constexpr int kMeasuredSeconds = 40;

void SimulatedSecondOfATenParticipantMatch(benchmark::State& state) {
  HeadlessBattle game;
  game.Enter(static_cast<GameMode>(state.range(0)));
  game.Seconds(kWarmUpSeconds);
  const long before = Bench::AllocationCount();
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) game.Frame();
  }
  if (HeadlessBattle::RoundOver()) state.SkipWithError("the round ended before the measured seconds did");
  state.counters["sim s per CPU s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs per sim s"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel(
      "peer 49 sim s per CPU s, 38 M instr per sim s; target >= 200 sim s per CPU s, <= 19 M instr per sim s "
      "(scripts/match-instructions)");
  game.Leave();
}
BENCHMARK(SimulatedSecondOfATenParticipantMatch)
    ->Arg(static_cast<int>(GameMode::FFA))
    ->Arg(static_cast<int>(GameMode::TDM))
    ->Iterations(kMeasuredSeconds)
    ->Unit(benchmark::kMillisecond);

// The steady match: allocations per simulated second once the first minute is played (every bot has
// died and come back by then), counted while the round lasts, for at most half a minute. Respawns,
// kills, shots and effects all fall in it; the budget is none.
void AllocationsOfTheSteadyMatch(benchmark::State& state) {
  constexpr float kFirstMinute = 60.0f;
  constexpr int kMostSeconds = 30;
  HeadlessBattle game;
  game.Enter(static_cast<GameMode>(state.range(0)));
  game.Seconds(kFirstMinute);
  long allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    for (int second = 0; second < kMostSeconds && !HeadlessBattle::RoundOver(); ++second) {
      const long before = Bench::AllocationCount();
      for (int frame = 0; frame < kFramesPerSecond; ++frame) game.Frame();
      allocations += Bench::AllocationCount() - before;
      frames += kFramesPerSecond;
    }
  }
  const double seconds = frames / static_cast<double>(kFramesPerSecond);
  state.counters["steady sim s"] = seconds;
  state.counters["allocs per sim s"] = seconds > 0.0 ? static_cast<double>(allocations) / seconds : 0.0;
  state.SetLabel("after the first minute; target 0");
  game.Leave();
}
BENCHMARK(AllocationsOfTheSteadyMatch)
    ->Arg(static_cast<int>(GameMode::FFA))
    ->Arg(static_cast<int>(GameMode::TDM))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// From the scene load to the end of the first battle frame, the navigation mesh from the cache.
void StartToFirstBattleFrame(benchmark::State& state) {
  HeadlessBattle game;
  game.Enter(GameMode::FFA);  // fills the navigation cache
  game.Leave();
  for (auto _ : state) {
    game.Enter(GameMode::FFA);
    game.Frame();
    state.PauseTiming();
    game.Leave();
    state.ResumeTiming();
  }
  state.SetLabel("target <= 50 ms, navigation mesh from the cache");
}
BENCHMARK(StartToFirstBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
