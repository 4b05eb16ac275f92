/*
 * Works out the captions, numbers and bar fills of the characteristics panel. Fill walks
 * kWeaponRows and has DescribeCharacteristic make each row. Damage, magazine and head factor come
 * from the level being shown, range and fire rate from the weapon itself, so the latter two stay
 * the same across levels.
 */
#include "arsenal/ArsenalWeaponInfo.h"

#include <algorithm>
#include <cmath>

#include "localization/LocalizationController.h"
#include "platform/core/Format.h"

namespace Source::Scripts::UI::Windows::Arsenal {

using Tavrin::Localization::LocalizationController;
using Row = ArsenalWeaponInfoChracteristic;

namespace {

// A damage of 35 against a divisor of 100 fills 0.35; 150 is held at 1, so stronger weapons look
// alike on the bar.
float Bar(float value, float divisor) { return std::clamp(value / divisor, 0.0f, 1.0f); }

// "1.5", "2", "1.25": the shortest of up to two decimals.
std::string Decimal(float value) { return Engine::Format("{0}", std::round(static_cast<double>(value) * 100.0) / 100.0); }

// A zero or negative fire rate gives 0 instead of dividing by it.
double ShotsPerMinuteExact(float fireRate) { return fireRate > 0 ? Row::SecondsDel / static_cast<double>(fireRate) : 0.0; }

}  // namespace

int RoundToFive(int value) {
  const int digit = value % 10;
  const int ten = value - digit;
  if (digit == 0) return value;
  if (digit <= 2) return ten;
  if (digit <= 7) return ten + 5;
  return ten + 10;
}

int ShotsPerMinute(float fireRate) {
  const double exact = ShotsPerMinuteExact(fireRate);
  // Keeps the cast to int below in range: a tiny fire rate, under about 0.00000006 seconds, would
  // give a count too large for it.
  if (!(exact < 1e9)) return 0;
  // A fire rate of 0.07 gives 857.14, then 857, and shows as 855.
  return RoundToFive(static_cast<int>(std::nearbyint(exact)));  // the default rounding mode sends halves to even
}

Row DescribeCharacteristic(ChareType type, const ArsenalItemData& item) {
  const zn_GunInfo& weapon = *item.weaponInfo;
  const GunUpgradeParameters& level = item.ShownLevel();
  Row row;
  row.type = type;
  switch (type) {
    case ChareType::Damage:
      row.caption = LocalizationController::Get("ui.arsenal.damage");
      row.value = Engine::Format("{0}", level.Damage);
      row.fill = Bar(static_cast<float>(level.Damage), Row::DamageDel);
      break;
    case ChareType::Distance:
      row.caption = LocalizationController::Get("ui.arsenal.range");
      row.value = Engine::Format("{0}", weapon.Range);
      row.fill = Bar(static_cast<float>(weapon.Range), Row::DistanceDel);
      break;
    case ChareType::Ammo:
      row.caption = LocalizationController::Get("ui.arsenal.magazine");
      // One clip, then the bullets of all clips: 30 per clip with 4 clips reads 30/120, and the
      // bar fills 0.3.
      row.value = Engine::Format("{0}/{1}", level.bulletsPerClip, level.bulletsPerClip * weapon.numberOfClips);
      row.fill = Bar(static_cast<float>(level.bulletsPerClip), Row::AmmoDel);
      break;
    case ChareType::Speed:
      row.caption = LocalizationController::Get("ui.arsenal.firerate");
      row.value = Engine::Format("{0}", ShotsPerMinute(weapon.FireRate));
      // The bar takes the unrounded rate: at 0.07 it fills about 0.857 although the text says 855.
      row.fill = Bar(static_cast<float>(ShotsPerMinuteExact(weapon.FireRate)), Row::FirerateDel);
      break;
    case ChareType::Protection:
      break;  // armour's row: weapons leave it as it is
    case ChareType::Head:
      row.caption = LocalizationController::Get("ui.arsenal.head");
      row.value = Decimal(level.headDamageCoef);
      row.fill = Bar(level.headDamageCoef, Row::HeadDamageDel);
      break;
  }
  return row;
}

ArsenalWeaponInfo ArsenalWeaponInfo::Fill(const ArsenalItemData& item) {
  ArsenalWeaponInfo info;
  // Row i is kWeaponRows[i], so changing that array's order changes the panel's.
  for (std::size_t i = 0; i < kWeaponRows.size(); ++i) info.rows[i] = DescribeCharacteristic(kWeaponRows[i], item);
  return info;
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
