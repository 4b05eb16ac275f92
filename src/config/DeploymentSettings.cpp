/*
 * Reads the deployment record from JSON over the values already in `out`. A field the JSON leaves
 * out keeps its value, the server addresses are then brought to one form, and the partner packages
 * are added last. The first bad field ends the read with false and a message, and what was read
 * before it stays written in `out`.
 */
#include "config/DeploymentSettings.h"

namespace Tavrin::Configs {

std::string DeploymentSettings::WithSlash(std::string address) {
  // An empty address stays empty instead of becoming a bare "/".
  if (!address.empty() && address.back() != '/') address.push_back('/');
  return address;
}

bool DeploymentSettings::FromJson(const nlohmann::json& json, DeploymentSettings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the record must be a JSON object";
    return false;
  }
  const std::pair<const char*, std::string*> texts[] = {
      {"RootAddress", &out.RootAddress},   {"AspHost1", &out.AspHost1},           {"AspHost2", &out.AspHost2},
      {"AspHost3", &out.AspHost3},         {"AspHost4", &out.AspHost4},           {"DefaultShortName", &out.DefaultShortName},
      {"TelegramLink", &out.TelegramLink}, {"YoutubeLink", &out.YoutubeLink},     {"GooglePlayPage", &out.GooglePlayPage},
      {"PortalLink", &out.PortalLink},
  };
  for (const auto& [name, field] : texts) {
    auto it = json.find(name);
    if (it == json.end()) continue;
    if (!it->is_string()) {
      error = std::string("field '") + name + "' must be text";
      return false;
    }
    *field = it->get<std::string>();
  }
  // Done after the loop so that untouched defaults are covered too; file names are appended
  // straight to RootAddress, which needs the slash.
  for (std::string* address : {&out.RootAddress, &out.AspHost1, &out.AspHost2, &out.AspHost3, &out.AspHost4}) {
    *address = WithSlash(*address);
  }
  if (auto it = json.find("Packages"); it != json.end()) {
    if (!it->is_array()) {
      error = "field 'Packages' must be a list";
      return false;
    }
    for (const auto& p : *it) {
      // A missing gameId reads as 0, so an absent id and an explicit 0 are refused alike.
      if (!p.is_object() || !p.contains("package") || !p["package"].is_string() || !p.value("gameId", 0)) {
        error = "every entry of 'Packages' needs a text 'package' and a number 'gameId'";
        return false;
      }
      out.Packages.push_back({p["package"].get<std::string>(), p["gameId"].get<int>()});
    }
  }
  return true;
}

}  // namespace Tavrin::Configs
