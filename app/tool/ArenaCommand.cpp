// korvex-tool arena: fights of bots only on a map, headless, one line per fight and a summary of
// team one's wins. Team one fights at tier A, team two at tier B (a free-for-all: everyone at A).
// The same seed gives the same lines. The game runs in a temporary data folder.
#include <cstdio>
#include <strings.h>

#include "ToolNumbers.h"
#include "ToolCommand.h"
#include "game/HeadlessGame.h"
#include "platform/core/Resources.h"
#include "botbody/BotBuilder.h"
#include "game/BotArena.h"
#include "maps/MapFile.h"
#include "platform/core/EnumNames.h"

namespace {

constexpr const char* kUsage =
    "usage: korvex-tool arena --map NAME --mode FFA|TDM --tiers A:B --fights N --seconds S --seed K\n";

// Returns 2 so that a caller can print the reason and leave in one statement; 1 is kept for
// failures after the arguments were accepted.
int Refuse(const std::string& why) {
  std::fprintf(stderr, "korvex-tool arena: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// The shipped map named `name` in any letter case, or empty.
std::string ShippedMap(const std::string& name) {
  for (const std::string& map : Source::Scripts::Maps::ShippedMapNames()) {
    if (strcasecmp(map.c_str(), name.c_str()) == 0) return map;
  }
  return {};
}

// "2:5" sets one to 2 and two to 5. The colon is tested first, so text without one never reaches
// substr. On failure one may already be overwritten, so the outputs count only when this returns
// true.
bool ParseTiers(const std::string& text, int& one, int& two) {
  const auto colon = text.find(':');
  return colon != std::string::npos && Tool::ParseWhole(text.substr(0, colon), one) &&
         Tool::ParseWhole(text.substr(colon + 1), two) && one >= 0 && two >= 0;
}

}  // namespace

KORVEX_TOOL_COMMAND(arena, "arena --map NAME --mode FFA|TDM --tiers A:B --fights N --seconds S --seed K",
                    "fights of bots only on a map") {
  // A copy, because TakeOption removes what it finds; whatever is left after the last call is an
  // argument this command does not know.
  Tool::Args rest = args;
  const std::string mapText = Tool::TakeOption(rest, "--map");
  // With only --map given, the defaults make one team fight of 60 seconds at tier 0 on both sides,
  // with seed 1.
  const std::string modeText = Tool::TakeOption(rest, "--mode", "TDM");
  const std::string tiersText = Tool::TakeOption(rest, "--tiers", "0:0");
  const std::string fightsText = Tool::TakeOption(rest, "--fights", "1");
  const std::string secondsText = Tool::TakeOption(rest, "--seconds", "60");
  const std::string seedText = Tool::TakeOption(rest, "--seed", "1");
  if (!rest.empty()) return Refuse("unexpected '" + rest.front() + "'");
  Korvex::ArenaSettings settings;
  settings.map = ShippedMap(mapText);
  if (settings.map.empty()) return Refuse("--map needs Warehouse, Town, Outpost or Complex (got '" + mapText + "')");
  const auto mode = Engine::EnumFromName<GameMode>(modeText);
  if (!mode || (*mode != GameMode::FFA && *mode != GameMode::TDM)) return Refuse("--mode needs FFA or TDM (got '" + modeText + "')");
  settings.mode = *mode;
  if (!ParseTiers(tiersText, settings.tierOne, settings.tierTwo)) return Refuse("--tiers needs A:B, two tier numbers (got '" + tiersText + "')");
  int fights = 0, seconds = 0;
  if (!Tool::ParseWhole(fightsText, fights) || fights < 1) return Refuse("--fights needs a whole number above 0 (got '" + fightsText + "')");
  if (!Tool::ParseWhole(secondsText, seconds) || seconds < 1) return Refuse("--seconds needs a whole number above 0 (got '" + secondsText + "')");
  settings.seconds = static_cast<float>(seconds);
  std::uint64_t seed = 0;
  if (!Tool::ParseWhole(seedText, seed) || seed == 0) return Refuse("--seed needs a whole number above 0 (got '" + seedText + "')");

  // One game is built with the seed and then serves the fights in turn; it must outlive the loop,
  // whose callback holds a reference to it.
  Korvex::HeadlessGame game({}, Engine::Resources::ContentRoot(), seed, "MainMenu");
  if (!game.Ready()) {
    std::fprintf(stderr, "korvex-tool arena: no temporary folder for the game's data\n");
    return 1;
  }
  const Source::Scripts::AI::BotsManagerBase::BotFactory buildBot = &BuildOrRespawnBot;
  int teamOneWins = 0;
  for (int i = 0; i < fights; ++i) {
    const Korvex::ArenaFight fight = Korvex::RunArenaFight(settings, buildBot, [&game](float s) { game.Step(s); });
    // The first fight that fails ends the command without the summary; the lines of earlier fights
    // are already out.
    if (!fight.error.empty()) {
      std::fprintf(stderr, "korvex-tool arena: fight %d: %s\n", i, fight.error.c_str());
      return 1;
    }
    // Any other winner text counts as no win: team1, team2, team1 gives 2/3 in the summary.
    teamOneWins += fight.winner == "team1" ? 1 : 0;
    std::printf("fight %d winner=%s kills=%d shots=%d hits=%d stuck=%d\n", i, fight.winner.c_str(), fight.kills,
                fight.shots, fight.hits, fight.stuck);
    // Output to a pipe or file is normally held in a buffer; flushing shows each fight's line as
    // it ends.
    std::fflush(stdout);
  }
  std::printf("team1 wins %d/%d\n", teamOneWins, fights);
  return 0;
}
