#pragma once
// Enumerations and the reward record shared by the catalogue, the inventory and every reward
// source. The numeric values are part of the stored data (saves, content files), never renumber.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

// Firing behaviour of a weapon.
enum class GunType : std::int32_t {
  Shotgun = 0,
  Machinegun = 1,
  Sniper = 2,
  Pistol = 3,
  Burst = 4,
  Grenade = 5,
  Knife = 6,
  Launcher = 7,
};

// The equipment slot a weapon occupies; `None` weapons are never equipped from the arsenal.
enum class GunSlot : std::int32_t { None = 0, Primary = 1, Secondary = 2 };

// How reserve ammunition is counted: spare magazines or spare bullets.
enum class AmmunitionType : std::int32_t { Clips = 0, Bullets = 1 };

// Kind of a reward. 5 and 6 are reserved kinds that grant nothing; content never uses them.
enum class ItemType : std::int32_t {
  Coins = 0,
  WeaponPart = 1,
  Weapon = 2,
  Armor = 3,
  MGL = 4,
  Grenade = 7,
};

// One reward, copied by value wherever it goes. `id` is the weapon id for `WeaponPart` and
// `Weapon` and ignored otherwise; `count` is how many coins, parts or items.
struct RewardItem {
  ItemType type = ItemType::Coins;
  int id = 0;
  int count = 0;

  friend bool operator==(const RewardItem&, const RewardItem&) = default;
};

template <>
struct Engine::EnumMembers<GunType> {
  static constexpr std::pair<GunType, std::string_view> list[] = {
      {GunType::Shotgun, "Shotgun"}, {GunType::Machinegun, "Machinegun"}, {GunType::Sniper, "Sniper"},
      {GunType::Pistol, "Pistol"},   {GunType::Burst, "Burst"},           {GunType::Grenade, "Grenade"},
      {GunType::Knife, "Knife"},     {GunType::Launcher, "Launcher"},
  };
};

template <>
struct Engine::EnumMembers<GunSlot> {
  static constexpr std::pair<GunSlot, std::string_view> list[] = {
      {GunSlot::None, "None"}, {GunSlot::Primary, "Primary"}, {GunSlot::Secondary, "Secondary"}};
};

template <>
struct Engine::EnumMembers<AmmunitionType> {
  static constexpr std::pair<AmmunitionType, std::string_view> list[] = {{AmmunitionType::Clips, "Clips"},
                                                                         {AmmunitionType::Bullets, "Bullets"}};
};

template <>
struct Engine::EnumMembers<ItemType> {
  static constexpr std::pair<ItemType, std::string_view> list[] = {
      {ItemType::Coins, "Coins"}, {ItemType::WeaponPart, "WeaponPart"}, {ItemType::Weapon, "Weapon"},
      {ItemType::Armor, "Armor"}, {ItemType::MGL, "MGL"},               {ItemType::Grenade, "Grenade"},
  };
};
