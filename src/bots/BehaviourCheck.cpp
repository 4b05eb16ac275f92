/*
 * Gathers the faults of the shipped bot behaviour into one list of messages. It reads the config
 * and the set of each behaviour type by name, then walks the sets' folder for the rest. A fault is
 * added to the list and the reading goes on, so one call reports them together.
 */
#include "bots/BehaviourCheck.h"

#include <filesystem>

#include "bots/BotBehaviourConfig.h"
#include "bots/BotBehaviourSet.h"
#include "catalogue/CatalogueCheck.h"
#include "platform/core/Resources.h"

namespace Source::Scripts::AI {

std::vector<std::string> CheckShippedBehaviour() {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  BotBehaviourConfig config;
  Catalogue::ReadShipped(BotBehaviourConfig::kResourcePath, config, problems);
  for (const auto& [type, name] : Engine::EnumMembers<BotBehaviourType>::list) {
    BotBehaviourSet set;
    Catalogue::ReadShipped(BotBehaviourSet::ResourcePath(type), set, problems);
  }
  // Sets beyond the three types (named by missions) are read all the same.
  const fs::path folder = Engine::Resources::ContentRoot() / "ScriptableObjects/AI/BehaviourSets";
  std::error_code ec;
  // The error_code forms do not throw: a folder that cannot be opened or advanced sets ec, which
  // ends the loop and is reported below it.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string stem = it->path().stem().string();
    if (it->path().extension() != ".json" || !stem.ends_with("Set")) {
      problems.push_back("ScriptableObjects/AI/BehaviourSets/" + it->path().filename().string() +
                         ": not a behaviour set (\"<Name>Set.json\")");
      continue;
    }
    // The check above guarantees the last three letters: "SniperSet" gives "Sniper".
    const std::string_view typeName = std::string_view(stem).substr(0, stem.size() - 3);
    if (Engine::EnumFromName<BotBehaviourType>(typeName)) continue;  // read above
    BotBehaviourSet set;
    Catalogue::ReadShipped("ScriptableObjects/AI/BehaviourSets/" + stem, set, problems);
  }
  if (ec) problems.push_back("ScriptableObjects/AI/BehaviourSets cannot be listed: " + ec.message());
  return problems;
}

}  // namespace Source::Scripts::AI
