// The server client's own costs: reading a news answer of 100 items into its record (the JSON
// parse alone, and the whole completion path of a call with its log texts), and 100 calls posted
// through the transfer routines to korvex-devserver on loopback with completions pumped by a frame
// loop. Every run is bounded in count and in time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/TickerController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Json.h"
#include "platform/core/World.h"
#include "platform/web/WebClient.h"
#include "server/DalSettings.h"
#include "server/ServerApi.h"
#include "server/TransferController.h"
#include "server/Transport.h"
#include "support/DevServerProcess.h"

namespace {

using namespace std::chrono_literals;
using NewsList = Orvane::Core::ListItemResponse<Orvane::News::NewsInfo>;

// Prices the steps between a server's answer and a finished call. NewsAnswer makes the text for
// the first two benchmarks: one parses and reads it directly, the other captures a call's success
// callback and invokes it by hand. The third installs the real transfer routine and steps a frame
// loop until its calls end. Settings and the transport hook are shared by the whole process, so
// each benchmark that makes calls sets what it needs first.
std::string NewsAnswer(int items) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 1; i <= items; ++i) {
    // Ids run from 1 and game ids from 201, so items differ in numbers and links while the longer
    // texts repeat.
    list.push_back({{"Id", i},
                    {"ActiveButton", true},
                    {"ButtonName", "Play"},
                    {"ButtonLink", "https://example.org/korvex/games/" + std::to_string(200 + i)},
                    {"Active", true},
                    {"ActivePicture", true},
                    {"PictureLink", "https://example.org/pictures/news_" + std::to_string(i) + ".png"},
                    {"Note", "Race through the rings of a gas giant. Install it and get 500 coins!"},
                    {"Lang", 1},
                    {"Type", 1},
                    {"Description", "Orbit Racers"},
                    {"ButtonPictureLink", "https://example.org/pictures/news_" + std::to_string(i) + "_button.png"},
                    {"RewardId", i},
                    {"RewardInfo", {{{"Type", 1}, {"ItemId", 0}, {"Value", 500}}}},
                    {"GameId", 200 + i},
                    {"GameName", "Orbit Racers"},
                    {"LinkType", 1}});
  }
  return nlohmann::json{{"error", 0}, {"Items", list}}.dump();
}

void BM_ReadNewsAnswerOf100(benchmark::State& state) {
  const std::string text = NewsAnswer(100);
  for (auto _ : state) {
    auto json = Engine::Json::Parse(text);
    // A new record for each pass, so its items are built from nothing every time.
    NewsList record;
    record.ReadJson(*json);
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReadNewsAnswerOf100)->Unit(benchmark::kMicrosecond);

// The same answer through a call's completion: parse, read, the handler's log texts, callbacks.
void BM_CompleteNewsCallOf100(benchmark::State& state) {
  const std::string text = NewsAnswer(100);
  Dal::Transport::SuccessCallback answer;
  Dal::Settings::SetUseCustomTransport(true);
  Dal::Settings::SetWebHost("http://127.0.0.1:9/");
  Dal::Settings::SetMyGameType(121);
  Dal::Settings::SetMyLanguage(Orvane::Core::Language::English);
  // Stands in for the network: it keeps the success callback and sends nothing, so the host set
  // above is not contacted by it.
  Dal::Transport::WebController::ExternalRequestToServer() =
      [&answer](const Dal::Transport::DataTransportTask&, Dal::Transport::SuccessCallback success,
                Dal::Transport::FailCallback) { answer = std::move(success); };
  for (auto _ : state) {
    auto handler = Dal::Api::NewsApi::GetNewsAll({1, 2, 3});
    // Relies on GetNewsAll having run the hook before it returned; otherwise this would call an
    // empty callback or the one left by the previous pass.
    answer(text);
    if (!handler->Result()) {
      state.SkipWithError("the answer was not read");
      // SkipWithError only marks the run as failed, so the loop has to be left explicitly.
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CompleteNewsCallOf100)->Unit(benchmark::kMicrosecond);

// 100 base-information calls started together and completed through the game's transport.
void BM_HundredCallsThroughTheTransport(benchmark::State& state) {
  // Started once, before the loop, so launching the server is not part of the measured time.
  Testing::DevServerProcess server(Testing::DevServerProcess::Quiet());
  Engine::World world;
  Engine::FrameLoop loop(world);
  Engine::Web::WebClient client;
  // Makes each loop.Step also step the client, which is how completions reach the calls waiting
  // below.
  loop.AddSystem(client);
  Tavrin::Utils::TransferController::UseClient(&client);
  Dal::Settings::SetUseCustomTransport(true);
  Dal::Transport::WebController::ExternalRequestToServer() = Tavrin::Utils::TransferController::RequestToServer;
  Dal::Settings::SetWebHost(server.Address() + "/");
  Dal::Settings::SetMyStore(::Store::Unknown);
  Dal::Settings::SetMyGameType(121);
  int failures = 0;
  for (auto _ : state) {
    std::vector<Dal::Core::ResponseHandler<Orvane::Core::GameInfoResponse>::Ptr> calls;
    // All 100 are posted before the first step of the loop, so they are in flight together instead
    // of one after another.
    for (int i = 0; i < 100; ++i) calls.push_back(Dal::Api::GameApi::GetGameBaseInfo());
    // Each iteration gets its own 10 s, on a steady clock that changes to the system time do not
    // move.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Stops at the first unfinished call, so polling stays cheap while early calls are pending.
    auto done = [&] {
      for (const auto& c : calls) {
        if (!c->IsComplete()) return false;
      }
      return true;
    };
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        state.SkipWithError("calls did not complete within 10 s");
        break;
      }
      loop.Step(1.0f / 60.0f);
      // Yields the processor to the server and the transfers between polls. The pause counts
      // towards the wall time, so a round is resolved no finer than one step plus this sleep.
      std::this_thread::sleep_for(50us);
    }
    // The missing result is tested first, so IsError is not called on an absent answer. Each
    // failed call adds one.
    for (const auto& c : calls) failures += !c->Result() || c->Result()->IsError();
  }
  if (failures > 0) state.SkipWithError("some calls failed");
  state.SetItemsProcessed(state.iterations() * 100);
  // The controller was given the address of a local client, so it is cleared before that client
  // goes out of scope.
  Tavrin::Utils::TransferController::UseClient(nullptr);
  // The client is declared after the loop and destroyed before it, so it is taken out while both
  // still exist.
  loop.RemoveSystem(client);
}
// Wall time is used because much of a round is spent sleeping or waiting for another process,
// which CPU time would not show. Twenty iterations of at most about 10 s waiting each bound the
// run near 200 s.
BENCHMARK(BM_HundredCallsThroughTheTransport)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
