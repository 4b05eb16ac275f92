// The content check of the settings assets, read by the loaders the game itself uses, and the rule
// that holds the checks together: every file under the content folder is read by some check, and
// every JSON file there passes the JSON reader (size, nesting, numbers in range).
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

#include "ToolCommand.h"
#include "battleviews/MarkerLook.h"
#include "catalogue/ImageLoader.h"
#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "localization/LocalizationSettings.h"
#include "menus/zn_AudioController.h"
#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/input/Bindings.h"
#include "sight/SightLayout.h"
#include "weaponfeel/RecoilEffect.h"

namespace {

namespace fs = std::filesystem;

// The reward icons are a list, not a record; this gives them the record form Resources reads.
struct RewardIconsAsset {
  std::vector<ImageLoader::RewardIcons> icons;
  static bool FromJson(const nlohmann::json& json, RewardIconsAsset& out, std::string& error) {
    return ImageLoader::ReadIcons(json, out.icons, error);
  }
};

struct AssetReader {
  std::string_view name;
  std::function<bool(std::string& error)> read;
};

template <class T>
AssetReader ReaderOf(std::string_view name) {
  return {name, [name](std::string& error) {
            T record;
            return Engine::Resources::Read(name, record, error);
          }};
}

// Files read by the other checks (catalogue, glyphs, localization, maps, player, weapons, bots, bot
// bodies). A folder ends with '/'.
constexpr std::array<std::string_view, 14> kReadElsewhere = {
    "GameData.json", "WeaponData.json", "BattlePassItems.json",       "DailyTasksData.json", "GameTexts.json",
    "Fonts.json",    "Fonts/",          "Localization/Languages.csv", "Maps/",               "Player/",
    "Weapons/",      "ScriptableObjects/AI/", "Bots/",                 "BotWeapon/",
};
// The dev server's answers and pictures: not read by the game from here, so only their JSON is
// proved.
constexpr std::string_view kDevServerFolder = "DevServer/";

bool ReadElsewhere(std::string_view file) {
  return std::any_of(kReadElsewhere.begin(), kReadElsewhere.end(), [&](std::string_view claim) {
    return claim.ends_with('/') ? file.starts_with(claim) : file == claim;
  });
}

}  // namespace

KORVEX_CONTENT_CHECK(assets) {
  const std::vector<AssetReader> readers = {
      ReaderOf<Tavrin::Configs::GameSettings>(Tavrin::Configs::GameSettings::AssetName),
      ReaderOf<Tavrin::Configs::DeploymentSettings>(Tavrin::Configs::DeploymentSettings::AssetName),
      ReaderOf<Tavrin::Localization::LocalizationSettings>(Tavrin::Localization::LocalizationSettings::AssetName),
      ReaderOf<Engine::Bindings>(Engine::Bindings::AssetName),
      ReaderOf<RewardIconsAsset>(ImageLoader::IconsAssetName),
      ReaderOf<SightLayout>(SightLayout::AssetName),
      ReaderOf<Source::Scripts::UI::MarkerLook>(Source::Scripts::UI::MarkerLook::AssetName),
      ReaderOf<RecoilEffect::Settings>(RecoilEffect::Settings::AssetName),
      ReaderOf<Source::Scripts::UI::AudioControllerSettings>(Source::Scripts::UI::AudioControllerSettings::AssetName),
  };
  std::vector<std::string> problems;
  for (const AssetReader& reader : readers) {
    if (std::string error; !reader.read(error)) problems.push_back(error);
  }

  const fs::path& root = Engine::Resources::ContentRoot();
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = fs::relative(it->path(), root, ec).generic_string();
    const std::string extension = it->path().extension().string();
    const std::string_view asset = std::string_view(file).substr(0, file.size() - extension.size());
    const bool readHere = extension == ".json" &&
        std::any_of(readers.begin(), readers.end(), [&](const AssetReader& r) { return r.name == asset; });
    if (readHere || ReadElsewhere(file)) continue;
    if (!file.starts_with(kDevServerFolder)) {
      problems.push_back(file + " is read by no check: add it to one");
    } else if (extension == ".json") {
      std::string error;
      const auto text = Engine::ReadWholeFile(it->path(), Engine::Resources::kMaxAssetBytes, &error);
      if (!text || !Engine::Json::Parse(*text, &error)) problems.push_back(file + ": " + error);
    }
  }
  if (ec) problems.push_back("the content folder cannot be listed: " + ec.message());
  return problems;
}
