// Granting a list of rewards, and loading an inventory that has a record of every weapon.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "progression/RewardGranting.h"

namespace {

using Source::Scripts::Inventory::InventorySystem;

// The shipped catalogue, on an in-memory store (the cost measured is the game's, not the disk's).
void FreshRun() {
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
}

std::vector<RewardItem> HundredRewards() {
  const int weapons = static_cast<int>(WeaponData::Instance().allWeapons.size());
  std::vector<RewardItem> rewards;
  for (int i = 0; i < 100; ++i) {
    switch (i % 4) {
      case 0: rewards.push_back({ItemType::Coins, 0, 50}); break;
      case 1: rewards.push_back({ItemType::WeaponPart, i % weapons, 15}); break;  // some overflow into coins
      case 2: rewards.push_back({ItemType::Armor, 0, 1}); break;
      default: rewards.push_back({ItemType::Weapon, i % weapons, 1}); break;
    }
  }
  return rewards;
}

void BM_GrantHundredRewards(benchmark::State& state) {
  FreshRun();
  const auto rewards = HundredRewards();
  InventorySystem::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    FreshRun();
    InventorySystem::Instance();
    Source::Scripts::Inventory::Currency::Balance();
    state.ResumeTiming();
    auto granted = Source::Scripts::Reward::RewardManager::Instance().AddRewardsToUser(false, rewards);
    benchmark::DoNotOptimize(granted);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_GrantHundredRewards)->Unit(benchmark::kMicrosecond);

// The same on the preference file (every save a synchronous transaction): what a player waits for.
void BM_GrantHundredRewardsOnDisk(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvex-bench-rewards-" + std::to_string(::getpid()));
  FreshRun();
  const auto rewards = HundredRewards();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    FreshRun();
    Engine::PlayerPrefs::Use(Engine::OpenPreferenceStore(dir).store);
    InventorySystem::Instance();
    Source::Scripts::Inventory::Currency::Balance();
    state.ResumeTiming();
    auto granted = Source::Scripts::Reward::RewardManager::Instance().AddRewardsToUser(false, rewards);
    benchmark::DoNotOptimize(granted);
  }
  Engine::ResetRegistry::ResetAll();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GrantHundredRewardsOnDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadInventoryWithEveryWeapon(benchmark::State& state) {
  FreshRun();
  const int weapons = static_cast<int>(WeaponData::Instance().allWeapons.size());
  for (int id = 0; id < weapons; ++id) {
    InventorySystem::Instance().AddWeaponParts(id, 5);
    InventorySystem::Instance().AddWeapon(id);
  }
  Engine::PlayerPrefs::Save();
  const auto saved = Engine::PlayerPrefs::Store().Values();
  for (auto _ : state) {
    state.PauseTiming();
    Engine::ResetRegistry::ResetAll();
    Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
    auto store = std::make_unique<Engine::PreferenceStore>();
    for (const auto& [key, value] : saved) store->Set(key, value);
    Engine::PlayerPrefs::Use(std::move(store));
    WeaponData::Instance();  // the catalogue's own load is not the inventory's cost
    zn_GameData::Instance();
    state.ResumeTiming();
    benchmark::DoNotOptimize(&InventorySystem::Instance());
  }
  state.counters["weapons"] = weapons;
}
BENCHMARK(BM_LoadInventoryWithEveryWeapon)->Unit(benchmark::kMicrosecond);

}  // namespace
