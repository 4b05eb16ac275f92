#pragma once
// A small catalogue and a restartable engine for inventory and progression tests. Twenty weapons
// (ids are positions), the start weapons 1, 4, 8, 15, a grenade launcher (19) with a magazine of 3,
// and the game-data defaults; a simulated restart keeps the saved preference values and nothing else.
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/BattlePassItems.h"
#include "catalogue/DailyTasksData.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace Testing {

// Levels of a weapon: parts to reach each level (the first is 0) and their coin prices.
inline zn_GunInfo MakeWeapon(int id, GunSlot slot, int defaultTier, std::vector<int> parts, int price = 500) {
  zn_GunInfo w;
  w.id = id;
  w.Name = "Weapon_" + std::to_string(id);
  w.slot = slot;
  w.defaultTierNumber = defaultTier;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    GunUpgradeParameters level;
    level.partsForUpgradeCount = parts[i];
    level.priceForUpgrade = price * static_cast<int>(i + 1);
    level.Damage = 10 + static_cast<int>(i);
    w.upgrades.push_back(level);
  }
  return w;
}

inline WeaponData SmallWeaponCatalogue() {
  WeaponData data;
  for (int id = 0; id < 20; ++id) {
    const GunSlot slot = (id % 2 == 0) ? GunSlot::Primary : GunSlot::Secondary;
    data.allWeapons.push_back(MakeWeapon(id, slot, 1, {0, 10, 20, 35}));
  }
  data.allWeapons[1].slot = GunSlot::Primary;
  data.allWeapons[4].slot = GunSlot::Secondary;
  data.allWeapons[8].slot = GunSlot::Primary;
  data.allWeapons[15].slot = GunSlot::Secondary;
  data.allWeapons[7] = MakeWeapon(7, GunSlot::Secondary, 2, {0, 15, 30, 50});
  data.allWeapons[5] = MakeWeapon(5, GunSlot::Primary, 1, {0});  // one level only
  data.allWeapons[19] = MakeWeapon(19, GunSlot::None, 1, {0});
  data.allWeapons[19].Type = GunType::Launcher;
  data.allWeapons[19].upgrades[0].bulletsPerClip = 3;
  return data;
}

class CatalogueFixture : public EngineFixture {
 protected:
  CatalogueFixture() { InstallCatalogue(); }

  // Installs the fixture's catalogue; a test that edits weapons_ or gameData_ calls it again. Restart()
  // installs it too.
  void InstallCatalogue() {
    WeaponData::Override(weapons_);
    zn_GameData::Override(gameData_);
    Source::Scripts::BattlePass::BattlePassItems::Override(battlePass_);
    DailyTasks::DailyTasksData::OverrideTemplates(tasks_);
  }

  // A new run on the same saved data: every process state is dropped, the saved preference values
  // come back, the clock keeps its time.
  void Restart() {
    Engine::PlayerPrefs::Save();
    const auto saved = Engine::PlayerPrefs::Store().Values();
    NewProcess();
    auto store = std::make_unique<Engine::PreferenceStore>();
    for (const auto& [key, value] : saved) store->Set(key, value);
    Engine::PlayerPrefs::Use(std::move(store));
    InstallCatalogue();
    OnRestart();
  }
  // A new player: a new run on an empty store.
  void FreshStart() {
    NewProcess();
    InstallCatalogue();
    OnRestart();
  }
  // What a derived fixture sets up again in every run.
  virtual void OnRestart() {}

 private:
  void NewProcess() {
    Engine::ResetRegistry::ResetAll();
    Engine::Clock::SetSource(clock_);
    Engine::Random::InitState(12345);
    Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  }

 protected:

  static void SetString(const std::string& key, const std::string& value) { Engine::PlayerPrefs::SetString(key, value); }
  static std::string GetString(const std::string& key) { return Engine::PlayerPrefs::GetString(key, "<absent>"); }
  static int GetInt(const std::string& key) { return Engine::PlayerPrefs::GetInt(key, -999); }
  static bool Has(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

  WeaponData weapons_ = SmallWeaponCatalogue();
  zn_GameData gameData_;
  Source::Scripts::BattlePass::BattlePassItems battlePass_;
  DailyTasks::DailyTasksData tasks_;
};

}  // namespace Testing
