// korvex-tool range: every catalogue weapon (or one) tried on the shooting range by the headless
// autopilot, one line each. The game runs in a fresh temporary data folder, so no save is touched.
#include <cstdio>

#include "ToolNumbers.h"
#include "ToolCommand.h"
#include "game/HeadlessGame.h"
#include "platform/core/Resources.h"
#include "catalogue/WeaponData.h"
#include "game/RangeTrial.h"
#include "game/ShootingRange.h"

namespace {

// Settles the whole command line before a game is booted, then runs one trial per chosen weapon
// id, all in the same game. Each trial gets a callback that steps this game, so the trial decides
// how far time advances. Result lines go to stdout and errors to stderr; a failed trial does not
// stop the ones after it, but makes the exit code 1.
constexpr const char* kUsage = "usage: korvex-tool range --weapon all|ID [--seed N]\n";

}  // namespace

KORVEX_TOOL_COMMAND(range, "range --weapon all|ID [--seed N]", "try catalogue weapons on the shooting range") {
  Tool::Args rest = args;
  // TakeOption removes the option and its value from the copy, so whatever is left in rest below
  // is an argument this command does not know.
  const std::string weapon = Tool::TakeOption(rest, "--weapon");
  const std::string seedText = Tool::TakeOption(rest, "--seed", "1");
  const int weaponCount = static_cast<int>(WeaponData::Instance().allWeapons.size());
  std::vector<int> ids;
  int id = 0;
  std::uint64_t seed = 0;
  if (!rest.empty()) {
    std::fprintf(stderr, "korvex-tool range: unexpected '%s'\n%s", rest.front().c_str(), kUsage);
    return 2;
  }
  if (weapon == "all") {
    for (int i = 0; i < weaponCount; ++i) ids.push_back(i);
  } else if (Tool::ParseWhole(weapon, id) && id >= 0 && id < weaponCount) {
    ids.push_back(id);
  } else {
    std::fprintf(stderr, "korvex-tool range: --weapon needs 'all' or a catalogue id from 0 to %d (got '%s')\n%s",
                 weaponCount - 1, weapon.c_str(), kUsage);
    return 2;
  }
  // ParseWhole must use up the whole text, so 12x is refused, and so is -1 because seed is
  // unsigned.
  if (!Tool::ParseWhole(seedText, seed) || seed == 0) {
    std::fprintf(stderr, "korvex-tool range: --seed needs a whole number above 0 (got '%s')\n%s", seedText.c_str(), kUsage);
    return 2;
  }
  Korvex::HeadlessGame game({}, Engine::Resources::ContentRoot(), seed, Korvex::kRangeScene);
  if (!game.Ready()) {
    std::fprintf(stderr, "korvex-tool range: no temporary folder for the game's data\n");
    return 1;
  }
  int failures = 0;
  for (const int weaponId : ids) {
    const Korvex::RangeTrialResult r = Korvex::RunRangeTrial(weaponId, [&game](float seconds) { game.Step(seconds); });
    if (!r.error.empty()) {
      std::fprintf(stderr, "korvex-tool range: %s\n", r.error.c_str());
      ++failures;
      continue;
    }
    std::printf("weapon %d %s shots=%d hits=%d damage=%d reloads=%d\n", r.weaponId, r.name.c_str(), r.shots, r.hits,
                r.damage, r.reloads);
  }
  return failures == 0 ? 0 : 1;
}
