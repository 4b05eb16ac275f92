// korvex-tool range: every catalogue weapon (or one) tried on the shooting range by the headless
// autopilot, one line each. The game runs in a fresh temporary data folder, so no save is touched.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ToolCommand.h"
#include "catalogue/WeaponData.h"
#include "game/GameApp.h"
#include "game/RangeTrial.h"
#include "game/ShootingRange.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

constexpr const char* kUsage = "usage: korvex-tool range --weapon all|ID [--seed N]\n";

template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// A folder of its own under the system's temporary folder, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvex-range-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

KORVEX_TOOL_COMMAND(range, "range --weapon all|ID [--seed N]", "try catalogue weapons on the shooting range") {
  Tool::Args rest = args;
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
  } else if (ParseWhole(weapon, id) && id >= 0 && id < weaponCount) {
    ids.push_back(id);
  } else {
    std::fprintf(stderr, "korvex-tool range: --weapon needs 'all' or a catalogue id from 0 to %d (got '%s')\n%s",
                 weaponCount - 1, weapon.c_str(), kUsage);
    return 2;
  }
  if (!ParseWhole(seedText, seed) || seed == 0) {
    std::fprintf(stderr, "korvex-tool range: --seed needs a whole number above 0 (got '%s')\n%s", seedText.c_str(), kUsage);
    return 2;
  }
  const ScratchFolder data;
  if (data.Path().empty()) {
    std::fprintf(stderr, "korvex-tool range: no temporary folder for the game's data\n");
    return 1;
  }
  Korvex::LaunchSettings settings;
  settings.dataDir = data.Path();
  settings.contentDir = Engine::Resources::ContentRoot();
  settings.seed = seed;
  settings.logToFile = false;
  settings.firstScene = Korvex::kRangeScene;
  Korvex::GameApp app(settings);
  Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
  Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Null);
  app.Boot();
  app.Loop().AddSystem(Engine::InputSystem::Instance());
  app.Loop().AddSystem(Engine::Audio::AudioSystem::Instance());
  int failures = 0;
  for (const int weaponId : ids) {
    const Korvex::RangeTrialResult r = Korvex::RunRangeTrial(weaponId, [&app](float seconds) { app.Step(seconds); });
    if (!r.error.empty()) {
      std::fprintf(stderr, "korvex-tool range: %s\n", r.error.c_str());
      ++failures;
      continue;
    }
    std::printf("weapon %d %s shots=%d hits=%d damage=%d reloads=%d\n", r.weaponId, r.name.c_str(), r.shots, r.hits,
                r.damage, r.reloads);
  }
  app.Loop().RemoveSystem(Engine::Audio::AudioSystem::Instance());
  app.Loop().RemoveSystem(Engine::InputSystem::Instance());
  app.Shutdown();
  return failures == 0 ? 0 : 1;
}
