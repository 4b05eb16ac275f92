// Cost of the frame loop per component, of resuming a routine, of unloading a scene whose objects
// host routines, of raising an event, and of subscribing to it again (a respawned bot's parts do,
// every life).
#include <benchmark/benchmark.h>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Engine;

class Spinner : public Component {
 public:
  void Update() override { angle_ += 0.5f; }
  float angle_ = 0.0f;
};

class Idle : public Component {};

// One frame of a world with N components that update (and as many that do not).
void BM_FrameLoopPerComponent(benchmark::State& state) {
  ResetRegistry::ResetAll();
  World world;
  FrameLoop loop(world);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("spinner");
    go.AddComponent<Spinner>();
    go.AddComponent<Idle>();
  }
  loop.Step(1.0f / 60.0f);
  for (auto _ : state) loop.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(10000);

class Host : public Component {};

Routine Ticking(int* ticks) {
  while (true) {
    ++*ticks;
    co_await NextFrame{};
  }
}

// Frames of a world whose only work is N routines waiting for the next frame.
void BM_RoutineResume(benchmark::State& state) {
  ResetRegistry::ResetAll();
  World world;
  FrameLoop loop(world);
  auto& host = GameObject::Create("host").AddComponent<Host>();
  int ticks = 0;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) host.StartRoutine(Ticking(&ticks));
  for (auto _ : state) loop.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

// Unloading a scene of N objects that each host one waiting routine (what a battle's bots and
// pick-ups leave behind): every routine is stopped with its host.
void BM_SceneUnloadWithRoutines(benchmark::State& state) {
  ResetRegistry::ResetAll();
  World world;
  int ticks = 0;
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i) GameObject::Create("bot").AddComponent<Host>().StartRoutine(Ticking(&ticks));
    state.ResumeTiming();
    world.DestroySceneObjects();
    world.ResumeRoutines(WaitKind::NextFrame);  // the next frame lets go of the stopped routines
  }
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_SceneUnloadWithRoutines)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_EventRaise(benchmark::State& state) {
  Event<int> event;
  int sum = 0;
  std::vector<Subscription> subs;
  for (int i = 0; i < 8; ++i) subs.push_back(event.Subscribe([&](int v) { sum += v; }));
  for (auto _ : state) event.Raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise);

// One handler given up and made again beside seven others, as a part re-subscribes at each respawn.
void BM_EventResubscribe(benchmark::State& state) {
  Event<int> event;
  int sum = 0;
  std::vector<Subscription> subs;
  for (int i = 0; i < 8; ++i) subs.push_back(event.Subscribe([&](int v) { sum += v; }));
  const long before = Bench::AllocationCount();
  for (auto _ : state) subs[3] = event.Subscribe([&](int v) { sum -= v; });
  state.counters["allocs per subscribe"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel("target 0");
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventResubscribe);

}  // namespace
