// korvex-tool sim: whole matches played headless, one line each, the player standing still or
// played by the autopilot. With --data-dir the save is left as the game would leave it (missions
// stored, the summary's coins and experience); without it a temporary folder is used and removed.
#include <cstdio>
#include <strings.h>

#include "ToolNumbers.h"
#include "ToolCommand.h"
#include "game/HeadlessGame.h"
#include "platform/core/Resources.h"
#include "catalogue/GameData.h"
#include "game/MatchSimulation.h"
#include "platform/core/EnumNames.h"
#include "platform/core/ProcessMemory.h"

namespace {

// Turns the command line into one SimulationSettings, ending with exit code 2 on bad input, then
// plays the asked number of matches with it. All matches run one after another in a single game,
// which RunSimulatedMatch advances through a step callback. The seed is handed over once, when
// that game is booted, and not again for each match.
constexpr const char* kUsage =
    "usage: korvex-tool sim --mode FFA|TDM|MS --map NAME [--mission N] [--valiant] --seed K [--autopilot]\n"
    "                       [--count C] [--data-dir D] [--report-memory]\n";

// Returns the usage exit code itself, so a caller can report and leave in one statement.
int Refuse(const std::string& why) {
  std::fprintf(stderr, "korvex-tool sim: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// The map's index in the catalogue, by its scene name in any letter case; -1 when there is none.
int MapIndex(const std::string& name) {
  const auto& scenes = zn_GameData::InstanceOrDefaults().AllScenes;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (strcasecmp(scenes[i].RealSceneName.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

KORVEX_TOOL_COMMAND(sim, "sim --mode FFA|TDM|MS --map NAME [--mission N] [--valiant] --seed K [--autopilot] [--count C] [--data-dir D] [--report-memory]",
                    "play whole matches headless") {
  Tool::Args rest = args;
  const std::string modeText = Tool::TakeOption(rest, "--mode");
  const std::string mapText = Tool::TakeOption(rest, "--map");
  const std::string missionText = Tool::TakeOption(rest, "--mission");
  // Without --seed this is empty, which ParseWhole rejects below, so the option is required; a
  // missing --count falls back to 1.
  const std::string seedText = Tool::TakeOption(rest, "--seed");
  const std::string countText = Tool::TakeOption(rest, "--count", "1");
  const std::string dataDir = Tool::TakeOption(rest, "--data-dir");
  Korvex::SimulationSettings settings;
  settings.valiant = Tool::TakeFlag(rest, "--valiant");
  settings.autopilot = Tool::TakeFlag(rest, "--autopilot");
  // The soak runs watch the memory: each line ends with the resident and peak megabytes.
  const bool reportMemory = Tool::TakeFlag(rest, "--report-memory");
  // This has to follow every TakeOption and TakeFlag, since each removes what it recognises. An
  // option given last without its value is not taken either, so it is refused here.
  if (!rest.empty()) return Refuse("unexpected '" + rest.front() + "'");
  const auto mode = Engine::EnumFromName<GameMode>(modeText);
  // A name that parses is still held to these three modes.
  if (!mode || (*mode != GameMode::FFA && *mode != GameMode::TDM && *mode != GameMode::MS)) {
    return Refuse("--mode needs FFA, TDM or MS (got '" + modeText + "')");
  }
  settings.mode = *mode;
  settings.mapIndex = MapIndex(mapText);
  if (settings.mapIndex < 0) return Refuse("--map needs a map of the catalogue (got '" + mapText + "')");
  const int missions = static_cast<int>(zn_GameData::InstanceOrDefaults().MissionsData.size());
  if (!missionText.empty() || settings.valiant) {
    if (settings.mode != GameMode::MS) return Refuse("--mission and --valiant need --mode MS");
  }
  // Missions count from 0: with 10 in the table, 9 passes and 10 is refused. Without --mission the
  // test is skipped and settings.mission keeps its default.
  if (!missionText.empty() && (!Tool::ParseWhole(missionText, settings.mission) || settings.mission < 0 ||
                               settings.mission >= missions)) {
    return Refuse("--mission needs a mission number from 0 to " + std::to_string(missions - 1) + " (got '" + missionText + "')");
  }
  std::uint64_t seed = 0;
  if (!Tool::ParseWhole(seedText, seed) || seed == 0) return Refuse("--seed needs a whole number above 0 (got '" + seedText + "')");
  int count = 0;
  if (!Tool::ParseWhole(countText, count) || count < 1) return Refuse("--count needs a whole number above 0 (got '" + countText + "')");

  // Booted only after every argument has passed, so a refused command line never gets as far as
  // the data folder.
  Korvex::HeadlessGame game(dataDir, Engine::Resources::ContentRoot(), seed, "MainMenu");
  if (!game.Ready()) {
    std::fprintf(stderr, "korvex-tool sim: no temporary folder for the game's data\n");
    return 1;
  }
  // The catalogue's own spelling is printed, whatever letter case was typed for --map.
  const std::string map = zn_GameData::InstanceOrDefaults().AllScenes[static_cast<std::size_t>(settings.mapIndex)].RealSceneName;
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const Korvex::SimulatedMatch match = Korvex::RunSimulatedMatch(settings, [&game](float seconds) { game.Step(seconds); });
    if (!match.error.empty()) {
      // A failed match keeps its number: if match 1 of 3 fails, stdout shows matches 0 and 2, and
      // the exit code is 1.
      std::fprintf(stderr, "korvex-tool sim: match %d: %s\n", i, match.error.c_str());
      ++failures;
      continue;
    }
    std::printf("match %d mode=%s map=%s result=%s kills=%d deaths=%d seconds=%.1f", i,
                std::string(Engine::EnumName(settings.mode)).c_str(), map.c_str(), match.won ? "Victory" : "Defeat",
                match.kills, match.deaths, match.seconds);
    if (reportMemory) {
      // Kilobytes to megabytes: 524288 prints as 512.0.
      std::printf(" rss_mb=%.1f peak_mb=%.1f", static_cast<double>(Engine::ResidentKb()) / 1024.0,
                  static_cast<double>(Engine::PeakResidentKb()) / 1024.0);
    }
    std::printf("\n");
    // Piped output is buffered in blocks, so without the flush a finished match would show up
    // late, or be lost if a later one crashed.
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
