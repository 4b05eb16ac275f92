/*
 * Reads and checks the weapon catalogue and serves one shared copy of it. The ReadFields functions
 * fill the records from JSON, LoadWeapons adds the flags derived from the calendar and the battle
 * pass, and Instance keeps the result for the static lookups. Lookups by id always return a
 * weapon, while lookups by name or text report a miss.
 */
#include "catalogue/WeaponData.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "catalogue/BattlePassItems.h"
#include "catalogue/GameData.h"
#include "catalogue/RecordFields.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

using Catalogue::AtLeast;
using Catalogue::Between;
using Catalogue::Bounds;
using Catalogue::NonEmpty;

void ReadFields(Catalogue::FieldReader& r, RewardItem& out) {
  r.Required("type", out.type);
  r.Optional("id", out.id, AtLeast(0));
  r.Required("count", out.count, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, GunUpgradeParameters& out) {
  r.Required("Damage", out.Damage, AtLeast(0));
  r.Optional("ReloadTime", out.ReloadTime, AtLeast(0));
  r.Required("Accuracy", out.Accuracy, AtLeast(0));
  r.Optional("headDamageCoef", out.headDamageCoef, AtLeast(0));
  r.Optional("bulletsPerClip", out.bulletsPerClip, AtLeast(1));
  r.Optional("partsForUpgradeCount", out.partsForUpgradeCount, AtLeast(0));
  r.Required("priceForUpgrade", out.priceForUpgrade, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, zn_GunInfo& out) {
  r.Optional("RecoilEffectData", out.RecoilEffectData);
  r.Optional("BulletsPerShot", out.BulletsPerShot, AtLeast(1));
  r.Required("id", out.id);
  r.Required("Name", out.Name, NonEmpty());
  r.Required("Type", out.Type);
  r.Required("slot", out.slot);
  r.Optional("defaultTierNumber", out.defaultTierNumber, AtLeast(0));
  r.Required("upgrades", out.upgrades, NonEmpty());
  r.Optional("FireRate", out.FireRate, AtLeast(0));
  r.Required("Range", out.Range, AtLeast(0));
  r.Optional("Weight", out.Weight, AtLeast(0));
  r.Optional("isEnableAim", out.isEnableAim);
  r.Optional("pricePerPart", out.pricePerPart, AtLeast(0));
  r.Optional("distanceDamageReduceCoef", out.distanceDamageReduceCoef, Between(0, 1));
  r.Optional("numberOfClips", out.numberOfClips, AtLeast(0));
  r.Optional("maxNumberOfClips", out.maxNumberOfClips, AtLeast(0));
  r.Optional("WaitToFireTime", out.WaitToFireTime, AtLeast(0));
  r.Optional("ViewRange", out.ViewRange, AtLeast(0));
  r.Optional("shopPosition", out.shopPosition);
  r.Optional("shopRotation", out.shopRotation);
  r.Optional("shopScale", out.shopScale, AtLeast(0));
  r.Optional("mainMenuPosition", out.mainMenuPosition);
  r.Optional("mainMenuRotation", out.mainMenuRotation);
  r.Optional("mainMenuScale", out.mainMenuScale, AtLeast(0));
  r.Optional("pickUpPrefab", out.pickUpPrefab);
  r.Optional("realisticIcon", out.realisticIcon);
  r.Optional("flatIcon", out.flatIcon);
  // The source flags are derived from the reward catalogues; a file must not claim them.
  if (r.Has("isFromBattlePass")) r.Fail("isFromBattlePass", "is computed at load and must not be written");
  if (r.Has("isFromDailyReward")) r.Fail("isFromDailyReward", "is computed at load and must not be written");
  r.Ignore("isFromBattlePass");
  r.Ignore("isFromDailyReward");
  // Compared only after both fields have been read. With a maximum of 10, a count of 10 passes and
  // 11 fails.
  if (out.numberOfClips > out.maxNumberOfClips) r.Fail("numberOfClips", "is above maxNumberOfClips");
}

void ReadFields(Catalogue::FieldReader& r, WeaponData& out) {
  if (!r.Required("allWeapons", out.allWeapons, NonEmpty())) return;
  // Weapon ids in saves, rewards and missions are positions: the list must be numbered in order.
  for (std::size_t i = 0; i < out.allWeapons.size(); ++i) {
    const zn_GunInfo& weapon = out.allWeapons[i];
    const std::string at = "allWeapons[" + std::to_string(i) + "]";
    if (weapon.id != static_cast<int>(i)) {
      r.Fail(at + ".id", std::to_string(weapon.id) + " differs from the weapon's position " + std::to_string(i));
    }
    // The name is tied to the position too: entry 3 must be "Weapon_3", the same ending that
    // GetGunPath gives the model path of id 3.
    const std::string name = std::string("Weapon_") + std::to_string(i);
    if (weapon.Name != name) r.Fail(at + ".Name", "'" + weapon.Name + "' must be '" + name + "'");
  }
}

namespace {

struct WeaponState {
  std::shared_ptr<const WeaponData> data;
  bool isCaching = false;  // the load was attempted
};

Engine::StaticState<WeaponState> g_weapons("WeaponData");

// Does not return null: a failed load gives an empty catalogue, and lookups by id then fall back
// to the blank weapon.
std::shared_ptr<const WeaponData> LoadWeapons() {
  auto loaded = Engine::Resources::Load<WeaponData>(WeaponData::AssetName);
  if (!loaded) {
    FDebug::LogError("[WeaponData::Instance] the weapon catalogue could not be loaded; no weapons are available");
    return std::make_shared<const WeaponData>();
  }
  // The flags are set on a copy, so the record handed out by Load stays as it was read.
  WeaponData data = *loaded;
  std::vector<RewardItem> daily;
  // Without game data the calendar list stays empty and no weapon is marked as a daily reward; the
  // weapons themselves still load.
  if (const zn_GameData* gameData = zn_GameData::Instance()) daily = gameData->dailyRewards;
  std::vector<RewardItem> pass;
  for (const auto& level : Source::Scripts::BattlePass::BattlePassItems::Instance().GetItemsFromAllSeasons()) {
    // Both tracks go into one list because the flag does not tell common from premium.
    pass.push_back(level.common);
    pass.push_back(level.premium);
  }
  data.ComputeSourceFlags(daily, pass);
  return std::make_shared<const WeaponData>(std::move(data));
}

// Static, so the returned reference stays valid for callers that keep it. The single default level
// lets code read upgrades[0] even when there is no catalogue.
const zn_GunInfo& BlankWeapon() {
  static const zn_GunInfo blank = [] {
    zn_GunInfo w;
    w.Name = "Weapon_0";
    w.upgrades.emplace_back();
    return w;
  }();
  return blank;
}

}  // namespace

const WeaponData& WeaponData::Instance() {
  WeaponState& s = *g_weapons;
  if (!s.data && !s.isCaching) {
    // Set before the load because LoadWeapons calls into other catalogues. Should one of them ask
    // for Instance meanwhile, it gets the empty catalogue made below instead of starting a second
    // load without end.
    s.isCaching = true;
    s.data = LoadWeapons();
  }
  // Reached without data when the call comes from inside the load, or after an attempt that ended
  // in an exception.
  if (!s.data) s.data = std::make_shared<const WeaponData>();
  return *s.data;
}

void WeaponData::Override(WeaponData data) {
  WeaponState& s = *g_weapons;
  s.isCaching = true;
  // This releases the previous catalogue, so references taken from Instance or GetWeapon before
  // the call must not be used after it. The source flags stay as the caller set them, since
  // ComputeSourceFlags is not run here.
  s.data = std::make_shared<const WeaponData>(std::move(data));
}

const zn_GunInfo& WeaponData::WeaponAt(int id) const {
  if (allWeapons.empty()) return BlankWeapon();
  // With 20 weapons, ids 0 to 19 give their own entry, while -1, 20 and FallDamageID (1001) all
  // give weapon 0. A caller that must tell a bad id from weapon 0 has to check the range itself.
  if (id < 0 || id >= static_cast<int>(allWeapons.size())) return allWeapons[0];
  return allWeapons[static_cast<std::size_t>(id)];
}

int WeaponData::WeaponIdOf(std::string_view name) const {
  for (std::size_t i = 0; i < allWeapons.size(); ++i) {
    if (allWeapons[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

const zn_GunInfo& WeaponData::GetWeapon(int id) { return Instance().WeaponAt(id); }
int WeaponData::GetWeaponID(std::string_view name) { return Instance().WeaponIdOf(name); }
std::optional<int> WeaponData::IdFromText(std::string_view text) {
  int id = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be the number: "3" gives 3, "3a" stops before the end and is refused, and
  // an empty text is a parse error. "-1" does parse, so the sign needs its own test. The upper
  // bound reads Instance, so the first call may load the catalogue.
  if (error != std::errc() || end != text.data() + text.size() || id < 0 ||
      id >= static_cast<int>(Instance().allWeapons.size())) {
    return std::nullopt;
  }
  return id;
}

std::string WeaponData::GetGunPath(int id) { return std::string(DefaultWeaponPath) + std::to_string(id); }
GunSlot WeaponData::GetSlot(int id) { return GetWeapon(id).slot; }
// A catalogue of fewer than 20 weapons has no position 19, so this gives weapon 0 instead, or the
// blank weapon when the list is empty.
const zn_GunInfo& WeaponData::SpecialWeapon() { return GetWeapon(SpecialWeaponId); }

void WeaponData::ComputeSourceFlags(const std::vector<RewardItem>& dailyRewards,
                                    const std::vector<RewardItem>& passRewards) {
  auto weaponIds = [](const std::vector<RewardItem>& rewards) {
    std::set<int> ids;
    for (const RewardItem& reward : rewards) {
      // Parts do not count as a source: a Weapon reward with id 4 and a WeaponPart reward with id
      // 5 flag weapon 4 only. The set absorbs a weapon named by several rewards.
      if (reward.type == ItemType::Weapon) ids.insert(reward.id);
    }
    return ids;
  };
  const std::set<int> daily = weaponIds(dailyRewards);
  const std::set<int> pass = weaponIds(passRewards);
  for (zn_GunInfo& weapon : allWeapons) {
    weapon.isFromDailyReward = daily.contains(weapon.id);
    weapon.isFromBattlePass = pass.contains(weapon.id);
  }
}

bool WeaponData::FromJson(const nlohmann::json& json, WeaponData& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
