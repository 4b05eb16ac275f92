// Weapon presets: every shipped weapon reads its own, a broken or missing asset is reported once
// and the weapon plays on with the defaults, and the content rules catch presets that do not suit
// the weapon's type.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/WeaponData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "weapons/WeaponPresets.h"
#include "weapons/WeaponPresetsCheck.h"

namespace {

using Testing::EngineFixture;

// Two kinds of test share this file. The first loads presets by weapon id and reads the log to
// tell a real load from a fallback to defaults. The second skips files altogether: it builds a
// weapon and presets in memory, lets each table row change at most one value, and passes them to
// the content check, which must return a single matching problem or none.
class WeaponPresetsTest : public EngineFixture {};

TEST_F(WeaponPresetsTest, EveryShippedWeaponReadsItsOwnPresets) {
  Engine::LogCapture log;
  const WeaponData& weapons = WeaponData::Instance();
  ASSERT_EQ(weapons.allWeapons.size(), 24u);
  for (const zn_GunInfo& weapon : weapons.allWeapons) {
    const WeaponPresets& presets = WeaponPresets::For(weapon.id);
    EXPECT_FALSE(presets.sounds.FireSound.empty()) << weapon.Name;
    if (weapon.Type == GunType::Shotgun) {
      EXPECT_EQ(presets.reloadPer, ReloadPer::Bullet) << weapon.Name;
    }
  }
  // A weapon that falls back to defaults is logged under this tag, so a count of zero shows that
  // the assets themselves were read.
  EXPECT_EQ(log.Count("[WeaponPresets::For]"), 0u) << log.Joined();
  EXPECT_TRUE(Weapons::CheckShippedPresets().empty());
}

TEST_F(WeaponPresetsTest, BrokenPresetsAreReportedOnceAndTheWeaponPlaysWithDefaults) {
  // Only weapon 1 gets a file here, so weapon 2 stands for the missing asset.
  Testing::TempDir content;
  // Two separate faults are planted: a spread whose lowest value 3 is above its highest 1, and a
  // pellet count written as a string.
  Testing::WriteFile(content / "Weapons/Weapon_1.json", R"({"spreadPresent": {"spreadMinMax": [3, 1]},
      "timings": {"draw": 0.5, "hide": 0.3}, "sounds": {"FireSound": "shot_auto"}, "pelletsPerShot": "8"})");
  // The root has to change before the first lookup, so that both weapons are sought in the
  // temporary folder.
  Engine::Resources::SetContentRoot(content.Path());
  Engine::LogCapture log;
  const WeaponPresets& broken = WeaponPresets::For(1);
  const WeaponPresets& missing = WeaponPresets::For(2);
  // The repeated lookups must add no log lines; the counts of exactly one below depend on it.
  WeaponPresets::For(1);
  WeaponPresets::For(2);
  const WeaponPresets defaults;
  // The string "8" is not converted to a number: the pellet count stays at its default.
  EXPECT_EQ(broken.pelletsPerShot, defaults.pelletsPerShot);
  EXPECT_EQ(missing.reloadPer, defaults.reloadPer);
  EXPECT_EQ(log.Count("[WeaponPresets::For] weapon 1 has no usable presets"), 1u);
  EXPECT_EQ(log.Count("[WeaponPresets::For] weapon 2 has no usable presets"), 1u);
  // The refusal names each faulty field.
  EXPECT_TRUE(log.Contains("spreadPresent.spreadMinMax: lowest spread is above the highest")) << log.Joined();
  EXPECT_TRUE(log.Contains("pelletsPerShot: expected an integer, found a string")) << log.Joined();
}

// One row of the table: a weapon type, a change to the presets and the text the problem must
// contain. The change is a plain function pointer, so the lambdas in the table cannot capture
// anything. GoogleTest finds PrintTo by argument lookup and prints the row's name instead of its
// raw bytes.
struct PresetRule {
  const char* name;
  GunType type;
  void (*edit)(WeaponPresets&);
  const char* problem;  // empty: no problem expected
  friend void PrintTo(const PresetRule& rule, std::ostream* os) { *os << rule.name; }
};

class PresetRules : public EngineFixture, public ::testing::WithParamInterface<PresetRule> {};

TEST_P(PresetRules, ApplyByType) {
  const PresetRule& rule = GetParam();
  zn_GunInfo weapon;
  // The id shows up in the expected texts as the asset path, Weapons/Weapon_7.
  weapon.id = 7;
  weapon.Type = rule.type;
  // Three rounds 0.1 s apart fit inside this 0.4 s. At 0.2 s the two gaps alone take 0.4 s, which
  // is what the burst row relies on. The sniper row sets its aim block to exactly 0.4 s, so
  // reaching the next shot already counts as a problem.
  weapon.FireRate = 0.4f;
  // Matches the eight pellets set below; the row that lowers them to 6 breaks this agreement.
  weapon.BulletsPerShot = 8;
  WeaponPresets presets;
  presets.sounds.FireSound = "shot_auto";
  presets.pelletsPerShot = 8;
  presets.roundsPerBurst = 3;
  presets.lagBetweenShots = 0.1f;
  rule.edit(presets);
  const std::vector<std::string> problems = Weapons::CheckPresets(weapon, presets);
  if (std::string(rule.problem).empty()) {
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    // Stops the test on any other count, so the index below is valid and a change cannot raise a
    // second problem unnoticed.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(rule.problem), std::string::npos) << problems[0];
  }
}

// The same shell-by-shell reload is refused for a machine gun and accepted for a sniper, which
// shows that the rule depends on the type. Row names become test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetRules,
    ::testing::Values(
        PresetRule{"SoundShotgun", GunType::Shotgun, [](WeaponPresets&) {}, ""},
        PresetRule{"PelletsDifferFromCatalogue", GunType::Shotgun, [](WeaponPresets& p) { p.pelletsPerShot = 6; },
                   "Weapons/Weapon_7.pelletsPerShot: 6 differs"},
        PresetRule{"BurstOutlastsFireRate", GunType::Burst, [](WeaponPresets& p) { p.lagBetweenShots = 0.2f; },
                   "Weapons/Weapon_7.lagBetweenShots"},
        PresetRule{"AimBlockPastNextShot", GunType::Sniper, [](WeaponPresets& p) { p.semiReloadDuration = 0.4f; },
                   "Weapons/Weapon_7.semiReloadDuration"},
        PresetRule{"ShellReloadOnARifle", GunType::Machinegun, [](WeaponPresets& p) { p.reloadPer = ReloadPer::Bullet; },
                   "Weapons/Weapon_7.reloadPer"},
        PresetRule{"ShellReloadOnASniper", GunType::Sniper, [](WeaponPresets& p) { p.reloadPer = ReloadPer::Bullet; },
                   ""},
        PresetRule{"UnknownClip", GunType::Pistol, [](WeaponPresets& p) { p.sounds.ReloadSound2 = "clack"; },
                   "Weapons/Weapon_7.sounds.ReloadSound2: no clip named 'clack'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
