#pragma once
// Small catalogue files for the loader tests, and the shipped files read straight from content/.
#include <string_view>

#include <nlohmann/json.hpp>

namespace CatalogueTesting {

// The parsed shipped asset `name` (for example "WeaponData"); fails the test when it cannot be read.
nlohmann::json ShippedJson(std::string_view name);

// Smallest valid assets: two weapons of two levels; one map, one mission and a two-level tier table.
nlohmann::json TinyWeaponData();
nlohmann::json TinyGameData();
nlohmann::json TinyBattlePass();
nlohmann::json TinyDailyTasks();

}  // namespace CatalogueTesting
