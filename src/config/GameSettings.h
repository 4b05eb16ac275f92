#pragma once
// The build's settings record, read from the content asset "GameSettings": which store the build
// is for, whether it is a test build, and which game-server address it uses.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/Store.h"
#include "framework/Singletons.h"

namespace Tavrin::Utils {
enum class EnvironmentType : std::uint8_t { Auto = 1, Mobile = 2, Desktop = 3 };
}

namespace Tavrin::Configs {

class GameSettings : public DesignPatterns::Singletons::SingletonScriptableObject<GameSettings> {
 public:
  static constexpr std::string_view SingletonName = "GameSettings";
  static constexpr std::string_view AssetName = "GameSettings";

  ::Store Store = ::Store::Unknown;
  bool IsTest = false;
  std::uint8_t AspHost = 1;  // 1..4
  // Overrides that only act inside an editor; a build ignores them.
  bool SkipNewsInEditor = false;
  bool SkipInterAdInEditor = false;
  bool ForceOffline = false;
  bool MakeItBannedVersion = false;
  std::string DeviceIdInEditor;
  Utils::EnvironmentType EditorEnvironment = Utils::EnvironmentType::Auto;

  static std::string GameVersion();
  void SetBundleCode(std::string code) { bundleCode_ = std::move(code); }
  void SetBuildTime(std::string time) { buildTime_ = std::move(time); }
  std::string GetBundleCode() const { return bundleCode_.empty() ? "0" : bundleCode_; }
  std::string GetBuildTime() const { return buildTime_.empty() ? "-" : buildTime_; }
  // "<version>#<bundle code>#h:<AspHost>"
  std::string GetFullVersionName() const;

  static bool FromJson(const nlohmann::json& json, GameSettings& out, std::string& error);

 private:
  std::string bundleCode_;
  std::string buildTime_;
};

}  // namespace Tavrin::Configs
