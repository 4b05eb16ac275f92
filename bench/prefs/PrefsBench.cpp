// The preference store on disk: the cost of a save of 100 changed keys (one transaction, synced),
// and of opening a store of 1,000 keys (integrity check, load into memory). Files live in a fresh
// folder under the system's temporary directory; fsync dominates the save on real disks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "korvex-bench-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void FillKeys(Engine::PreferenceStore& store, int count, int round) {
  for (int i = 0; i < count; ++i) {
    const std::string key = "key" + std::to_string(i);
    switch (i % 3) {
      case 0: store.Set(key, Engine::PrefValue::Int(i + round)); break;
      case 1: store.Set(key, Engine::PrefValue::Float(static_cast<float>(i + round) * 0.5f)); break;
      default: store.Set(key, Engine::PrefValue::String("value " + std::to_string(i + round) + std::string(40, 'x')));
    }
  }
}

void BM_Save100ChangedKeys(benchmark::State& state) {
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
  ScratchDir dir;
  Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
  FillKeys(*opened.store, 1000, 0);
  opened.store->Save();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillKeys(*opened.store, 100, ++round);
    state.ResumeTiming();
    if (!opened.store->Save()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Save100ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_Open1000Keys(benchmark::State& state) {
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
  ScratchDir dir;
  {
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
    FillKeys(*opened.store, 1000, 0);
    opened.store->Save();
  }
  for (auto _ : state) {
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
    if (opened.report.status != Engine::PrefsOpenStatus::Ok || opened.store->Count() != 1000) {
      state.SkipWithError("open did not find the 1,000 keys");
    }
    benchmark::DoNotOptimize(opened.store.get());
  }
}
BENCHMARK(BM_Open1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
