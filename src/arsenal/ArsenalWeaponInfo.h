#pragma once
// The characteristics panel of the selected weapon: one row per characteristic with its number and
// a bar. The bars are scaled by fixed divisors so that every weapon compares on one scale.
#include <array>
#include <string>
#include <string_view>

#include "arsenal/ArsenalItemData.h"

namespace Source::Scripts::UI::Windows::Arsenal {

enum class ChareType { Damage = 0, Distance = 1, Ammo = 2, Speed = 3, Protection = 4, Head = 5 };

// One row as shown: its localised caption, its number and the bar's fill (0–1).
struct ArsenalWeaponInfoChracteristic {
  static constexpr float DamageDel = 100;
  static constexpr float HeadDamageDel = 3;
  static constexpr float AmmoDel = 100;
  static constexpr float FirerateDel = 1000;
  static constexpr float SecondsDel = 60;
  static constexpr float DistanceDel = 1000;

  ChareType type = ChareType::Damage;
  std::string caption;
  std::string value;
  float fill = 0.0f;
};

// Whole values ≥ 0 to a multiple of five: a last digit of 1–2 goes down to the ten, 3–7 to the five
// of that ten, 8–9 up to the next ten (612 → 610, 613 → 615, 618 → 620).
int RoundToFive(int value);
// 60 ÷ fire rate (seconds between shots), rounded halves to even and then to five; 0 for a weapon
// without a fire rate.
int ShotsPerMinute(float fireRate);

// The rows a weapon's panel shows, in panel order. Weapons carry no protection, so that row is not
// among them.
inline constexpr std::array<ChareType, 5> kWeaponRows{ChareType::Damage, ChareType::Distance, ChareType::Ammo,
                                                     ChareType::Speed, ChareType::Head};

ArsenalWeaponInfoChracteristic DescribeCharacteristic(ChareType type, const ArsenalItemData& item);

// The whole panel for one weapon.
struct ArsenalWeaponInfo {
  std::array<ArsenalWeaponInfoChracteristic, kWeaponRows.size()> rows;
  static ArsenalWeaponInfo Fill(const ArsenalItemData& item);
};

}  // namespace Source::Scripts::UI::Windows::Arsenal
