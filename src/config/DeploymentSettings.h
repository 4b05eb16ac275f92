#pragma once
// Where this deployment's servers, links and partner packages are: one settings record in content
// ("DeploymentSettings"). The desktop defaults point at the development server on this machine;
// `korvex --server URL` replaces the configuration server's address.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/Singletons.h"

namespace Tavrin::Configs {

struct PartnerPackage {
  std::string package;  // the installed-package name a promotion looks for
  int gameId = 0;
};

class DeploymentSettings : public DesignPatterns::Singletons::SingletonScriptableObject<DeploymentSettings> {
 public:
  static constexpr std::string_view SingletonName = "DeploymentSettings";
  static constexpr std::string_view AssetName = "DeploymentSettings";

  std::string RootAddress = "http://127.0.0.1:8766/";  // the configuration server, ends in "/"
  std::string AspHost1 = "http://127.0.0.1:8766/";
  std::string AspHost2 = "http://127.0.0.1:8766/";
  std::string AspHost3 = "http://127.0.0.1:8766/";
  std::string AspHost4 = "http://127.0.0.1:8766/";
  std::string DefaultShortName = "korvex";
  std::string TelegramLink;
  std::string YoutubeLink;
  std::string GooglePlayPage;  // the game's own store page
  std::string PortalLink;      // the web portal of the offline portal builds
  std::vector<PartnerPackage> Packages;

  static bool FromJson(const nlohmann::json& json, DeploymentSettings& out, std::string& error);
  // The address with a trailing "/" added when missing.
  static std::string WithSlash(std::string address);
};

}  // namespace Tavrin::Configs
