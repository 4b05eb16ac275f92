/*
 * Tries to load every essential asset the way the game itself would and gathers the failures as
 * text. The typed assets go through one template check; the localization table and the font list
 * have their own. A failure doesn't stop the checks after it, so one run reports all that is
 * wrong.
 */
#include "game/EssentialContent.h"

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizationTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/input/Bindings.h"

namespace Korvex {
namespace {

// The reason the resource loader logged for the last refusal, without its origin tag.
std::string LastError(const Engine::LogCapture& log) {
  // Walks from the newest line back, so the latest error wins. The text after the first "] " is
  // kept: "[Tag] bad value" becomes "bad value".
  for (auto line = log.Lines().rbegin(); line != log.Lines().rend(); ++line) {
    if (line->level != Engine::LogLevel::Error) continue;
    const std::size_t tagEnd = line->text.find("] ");
    return tagEnd == std::string::npos ? line->text : line->text.substr(tagEnd + 2);
  }
  return "cannot be read";
}

template <class T>
std::shared_ptr<const T> Check(std::string_view name, std::vector<std::string>& problems) {
  if (!Engine::Resources::Exists(name)) {
    problems.push_back(std::string(name) + ".json is missing");
    return nullptr;
  }
  // The capture has to exist before the load, since the loader gives its reason only through the
  // log.
  Engine::LogCapture log;
  auto loaded = Engine::Resources::Load<T>(name);
  if (!loaded) problems.push_back(LastError(log));
  return loaded;
}

void CheckTable(const Tavrin::Localization::LocalizationSettings& settings, std::vector<std::string>& problems) {
  const Tavrin::Localization::TableBuild build = Tavrin::Localization::BuildTable(settings.Asset);
  // Errors are reported only when no table came out of the build.
  if (build.table) return;
  for (const std::string& error : build.errors) problems.push_back(settings.AssetPath + ".csv: " + error);
}

// Only its form: the fonts themselves are looked for on the system too, and a window reports them.
void CheckFontList(std::vector<std::string>& problems) {
  if (!Engine::Resources::Exists("Fonts")) {
    problems.push_back("Fonts.json is missing");
    return;
  }
  Engine::LogCapture log;
  if (!Engine::Resources::LoadJson("Fonts")) problems.push_back(LastError(log));
}

}  // namespace

std::vector<std::string> CheckEssentialContent(const std::filesystem::path& contentRoot) {
  std::error_code ec;
  // A missing folder ends the check at once, before the resource root is changed.
  if (!std::filesystem::is_directory(contentRoot, ec)) return {"there is no folder " + contentRoot.string()};
  Engine::Resources::SetContentRoot(contentRoot);
  std::vector<std::string> problems;
  Check<Tavrin::Configs::GameSettings>(Tavrin::Configs::GameSettings::AssetName, problems);
  Check<Tavrin::Configs::DeploymentSettings>(Tavrin::Configs::DeploymentSettings::AssetName, problems);
  const auto localization = Check<Tavrin::Localization::LocalizationSettings>(
      Tavrin::Localization::LocalizationSettings::AssetName, problems);
  // The table's source comes from these settings; if they failed, their own line is already in the
  // list.
  if (localization) CheckTable(*localization, problems);
  Check<zn_GameData>(zn_GameData::AssetName, problems);
  Check<WeaponData>(WeaponData::AssetName, problems);
  Check<Engine::Bindings>("Input/Bindings", problems);
  CheckFontList(problems);
  return problems;
}

}  // namespace Korvex
