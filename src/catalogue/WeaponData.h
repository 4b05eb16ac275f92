#pragma once
// The weapon catalogue: every weapon the game knows, its levels and their prices. Loaded once from
// the asset "WeaponData"; read-only afterwards except for the two flags that say whether a weapon
// comes from the battle pass or the daily rewards, computed at load from those catalogues.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"
#include "platform/core/Math.h"

// The statistics of one level of a weapon.
struct GunUpgradeParameters {
  int Damage = 0;               // damage of one hit (hit points)
  float ReloadTime = 2.5f;      // seconds
  float Accuracy = 0;           // spread handed to the sight; larger is wider
  float headDamageCoef = 1;     // damage multiplier of a head hit
  int bulletsPerClip = 50;      // magazine size (rounds)
  int partsForUpgradeCount = 0; // parts spent to reach this level from the one before (0 for level 0)
  int priceForUpgrade = 0;      // coins to reach this level; for level 0 the price of the weapon
};

// One weapon. Its id is its position in WeaponData::allWeapons and its Name "Weapon_<id>".
struct zn_GunInfo {
  std::string RecoilEffectData;  // resource name of the camera-kick preset; empty for none
  int BulletsPerShot = 1;
  int id = 0;
  std::string Name;
  GunType Type = GunType::Machinegun;
  GunSlot slot = GunSlot::None;
  int defaultTierNumber = 1;        // tier when first owned; level index = tier − defaultTierNumber
  bool isFromBattlePass = false;    // computed at load, never read from the file
  bool isFromDailyReward = false;   // computed at load, never read from the file
  std::vector<GunUpgradeParameters> upgrades;
  float FireRate = 0.1f;            // seconds between shots
  int Range = 0;                    // world units a hit can reach
  float Weight = 0;
  bool isEnableAim = false;
  int pricePerPart = 1;
  float distanceDamageReduceCoef = 1;  // damage factor per 10 units of distance, 0–1
  int numberOfClips = 1;            // spare magazines at the start of a battle
  int maxNumberOfClips = 10;
  float WaitToFireTime = 0;         // seconds the crosshair rests on an enemy before auto-shoot
  float ViewRange = 50;             // reach of the auto-shoot ray, world units
  Engine::Vector3 shopPosition{0.0f};
  Engine::Vector3 shopRotation{0.0f};
  float shopScale = 1;
  Engine::Vector3 mainMenuPosition{0.0f};
  Engine::Vector3 mainMenuRotation{0.0f};  // Euler degrees
  float mainMenuScale = 1;
  std::string pickUpPrefab;         // template path of the pick-up; empty for none
  std::string realisticIcon;        // picture resource name
  std::string flatIcon;             // picture resource name

  bool IsUpgradeable() const { return upgrades.size() > 1; }
  // Coins to buy the weapon: the price of its first level (0 for a weapon without levels).
  int Price() const { return upgrades.empty() ? 0 : upgrades[0].priceForUpgrade; }
};

class WeaponData {
 public:
  static constexpr int FallDamageID = 1001;
  static constexpr std::string_view DefaultWeaponPath = "Weapons/Weapon_";
  static constexpr int SpecialWeaponId = 19;
  static constexpr std::string_view AssetName = "WeaponData";

  std::vector<zn_GunInfo> allWeapons;

  // The catalogue. The first access loads "WeaponData" and computes the source flags; it is never
  // loaded again, even when that load failed (then the catalogue is empty and logged as broken).
  static const WeaponData& Instance();
  // Puts `data` in place of the loaded catalogue, as is (tests, tools).
  static void Override(WeaponData data);

  // The weapon at position `id`; any id outside the list gives the weapon at position 0, and an
  // empty catalogue gives a blank weapon with one default level.
  static const zn_GunInfo& GetWeapon(int id);
  // Position of the first weapon named `name`, or −1.
  static int GetWeaponID(std::string_view name);
  // The weapon id a template path ends with ("3" of "Weapons/Weapon_3"): a decimal position in the
  // catalogue, or none.
  static std::optional<int> IdFromText(std::string_view text);
  // Resource path of the weapon's model: "Weapons/Weapon_<id>".
  static std::string GetGunPath(int id);
  static GunSlot GetSlot(int id);
  // The grenade launcher (weapon 19); its first level's magazine caps the charges taken into battle.
  static const zn_GunInfo& SpecialWeapon();

  const zn_GunInfo& WeaponAt(int id) const;
  int WeaponIdOf(std::string_view name) const;

  // Sets isFromDailyReward for every weapon granted as a `Weapon` by the calendar and
  // isFromBattlePass for every weapon granted as a `Weapon` on either track of any battle-pass
  // level; clears both flags on every other weapon.
  void ComputeSourceFlags(const std::vector<RewardItem>& dailyRewards, const std::vector<RewardItem>& passRewards);

  // Reads the asset; false with `error` naming every faulty field.
  static bool FromJson(const nlohmann::json& json, WeaponData& out, std::string& error);
};
