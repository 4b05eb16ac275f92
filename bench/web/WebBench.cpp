// Round trips of URL-encoded form posts through the web client to korvex-devserver on loopback:
// one at a time (latency of a server call, completion pumped as a frame loop would) and 100 at once
// (what a burst of start-up calls costs). Every run is bounded in count and in time. Also the cost
// of the pump on a frame where nothing finished, which every frame of the game pays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/web/WebClient.h"
#include "support/AllocationCounter.h"
#include "support/DevServerProcess.h"

namespace {

using namespace std::chrono_literals;
using Engine::Web::FormFields;
using Engine::Web::Outcome;
using Engine::Web::RequestHandle;
using Engine::Web::Response;
using Engine::Web::WebClient;

Testing::DevServerProcess& Server() {
  static Testing::DevServerProcess server(Testing::DevServerProcess::Quiet());
  return server;
}

const FormFields kFields = {{"uid", "bench-device-0001"}, {"store", "1"}, {"game", "121"}};

// Pumps until nothing is pending; false when `limit` passed first.
bool Drain(WebClient& client, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (client.Pending() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.PumpCompletions();
    std::this_thread::sleep_for(50us);
  }
  return true;
}

void BM_FormPostOneAtATime(benchmark::State& state) {
  const std::string url = Server().Url("/api/Game/Enter");
  WebClient client;
  int failures = 0;
  for (auto _ : state) {
    RequestHandle handle = client.PostForm(url, kFields, [&failures](const Response& r) {
      if (r.outcome != Outcome::Success) ++failures;
    });
    if (!Drain(client, 10s)) {
      state.SkipWithError("a post did not complete within 10 s");
      break;
    }
  }
  if (failures > 0) state.SkipWithError("some posts failed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormPostOneAtATime)->Iterations(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FormPostBurstOf100(benchmark::State& state) {
  const std::string url = Server().Url("/api/Game/Enter");
  WebClient client;
  int failures = 0;
  std::vector<RequestHandle> handles;
  handles.reserve(100);
  for (auto _ : state) {
    handles.clear();
    for (int i = 0; i < 100; ++i)
      handles.push_back(client.PostForm(url, kFields, [&failures](const Response& r) {
        if (r.outcome != Outcome::Success) ++failures;
      }));
    if (!Drain(client, 20s)) {
      state.SkipWithError("a burst did not complete within 20 s");
      break;
    }
  }
  if (failures > 0) state.SkipWithError("some posts failed");
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FormPostBurstOf100)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with no finished request: no lock taken, nothing allocated. The allocations are counted
// over frames of our own, outside the timing loop, whose bookkeeping allocates now and then.
void BM_IdleFramePump(benchmark::State& state) {
  WebClient client;
  constexpr int kCountedFrames = 10000;
  const long before = Bench::AllocationCount();
  for (int frame = 0; frame < kCountedFrames; ++frame) benchmark::DoNotOptimize(client.PumpCompletions());
  const long allocations = Bench::AllocationCount() - before;
  for (auto _ : state) benchmark::DoNotOptimize(client.PumpCompletions());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
  if (allocations != 0) state.SkipWithError("an idle frame allocated");
}
BENCHMARK(BM_IdleFramePump);

}  // namespace
