// Granting a list of rewards, and loading an inventory that has a record of every weapon.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "catalogue/BattlePassItems.h"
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

// The shipped catalogue, parsed once. Every simulated restart between iterations puts copies of it
// in place instead of parsing the files again, so the untimed part of an iteration stays small and
// a run takes seconds. The store is in memory unless a benchmark opens a file: the cost measured is
// the game's, not the disk's.
struct ShippedCatalogue {
  WeaponData weapons;
  zn_GameData game;
  Source::Scripts::BattlePass::BattlePassItems battlePass;

  ShippedCatalogue() {
    Engine::ResetRegistry::ResetAll();
    Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
    weapons = WeaponData::Instance();
    game = *zn_GameData::Instance();
    battlePass = Source::Scripts::BattlePass::BattlePassItems::Instance();
  }
};

void FreshRun() {
  static const ShippedCatalogue shipped;
  Engine::ResetRegistry::ResetAll();
  WeaponData::Override(shipped.weapons);
  zn_GameData::Override(shipped.game);
  Source::Scripts::BattlePass::BattlePassItems::Override(shipped.battlePass);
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
    FreshRun();  // the catalogue's own load is not the inventory's cost
    auto store = std::make_unique<Engine::PreferenceStore>();
    for (const auto& [key, value] : saved) store->Set(key, value);
    Engine::PlayerPrefs::Use(std::move(store));
    state.ResumeTiming();
    benchmark::DoNotOptimize(&InventorySystem::Instance());
  }
  state.counters["weapons"] = weapons;
}
BENCHMARK(BM_LoadInventoryWithEveryWeapon)->Unit(benchmark::kMicrosecond);

}  // namespace
