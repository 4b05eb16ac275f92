/*
 * Supplies the JSON that the catalogue tests start from: shipped assets read from the content
 * directory, and tiny hand-written ones. Each call parses afresh, so a test may spoil its copy
 * without touching another. The tiny assets fit together: the tiers and the battle pass refer to
 * weapon 1, which the tiny weapon list holds.
 */
#include "CatalogueFixtures.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace CatalogueTesting {

nlohmann::json ShippedJson(std::string_view name) {
  const std::string path = std::string(KORVEX_CONTENT_DIR) + "/" + std::string(name) + ".json";
  std::ifstream in(path);
  // A failed open is recorded but does not stop the function: the text stays empty and the parse
  // below yields a discarded value.
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, malformed text also comes back as a discarded value instead of
  // throwing.
  return nlohmann::json::parse(text.str(), nullptr, false);
}

nlohmann::json TinyWeaponData() {
  return nlohmann::json::parse(R"({
    "allWeapons": [
      {"id": 0, "Name": "Weapon_0", "Type": "Pistol", "slot": "Secondary", "Range": 50,
       "upgrades": [{"Damage": 10, "Accuracy": 20, "priceForUpgrade": 100},
                    {"Damage": 12, "Accuracy": 18, "partsForUpgradeCount": 5, "priceForUpgrade": 200}]},
      {"id": 1, "Name": "Weapon_1", "Type": "Machinegun", "slot": "Primary", "Range": 90,
       "upgrades": [{"Damage": 15, "Accuracy": 25, "priceForUpgrade": 300},
                    {"Damage": 18, "Accuracy": 22, "partsForUpgradeCount": 8, "priceForUpgrade": 400}]}
    ]})");
}

nlohmann::json TinyGameData() {
  // Fields such as StartCoinsValue are absent, which lets the loader tests see their defaults. The
  // tier Numbers must start at 0.
  return nlohmann::json::parse(R"({
    "AllScenes": [{"ShowName": "Yard", "RealSceneName": "Yard"}],
    "MissionsData": [{"Duration": 120, "Reward": 50}],
    "BotTiersContainer": {"Tiers": [
      {"Number": 0, "Type": "AssaultOne", "Health": 80, "Speed": 3, "AttackRate": 0.3, "Damage": 5,
       "Spread": 0.1, "MaxSpread": 0.3, "Bullets": 30, "WeaponId": 1},
      {"Number": 1, "Type": "AssaultOne", "Health": 100, "Speed": 3, "AttackRate": 0.3, "Damage": 6,
       "Spread": 0.1, "MaxSpread": 0.3, "Bullets": 30, "WeaponId": 1}]}
    })");
}

nlohmann::json TinyBattlePass() {
  return nlohmann::json::parse(R"({"_seasons": [{"items": [
      {"exp": 100, "common": {"type": "Coins", "count": 50}, "premium": {"type": "Weapon", "id": 1, "count": 1}}]}]})");
}

nlohmann::json TinyDailyTasks() {
  return nlohmann::json::parse(R"({"allTasks": [
      {"id": 0, "type": "EndMatch", "maxProgress": 2, "reward": {"type": "Coins", "count": 100}},
      {"id": 1, "type": "EnemiesKilled", "maxProgress": 10, "reward": {"type": "Armor", "count": 1}}]})");
}

}  // namespace CatalogueTesting
