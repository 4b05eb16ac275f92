/*
 * Maps resource paths to builders and makes an object by running the builder found for a path.
 * Lookup tries the whole path first, then ever shorter prefixes that end in a separator, so the
 * longest registration wins. What follows the prefix becomes the builder's suffix.
 */
#include "platform/core/Templates.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

struct TemplateState {
  // The transparent comparator lets lookups take a string_view without building a string.
  std::map<std::string, Templates::Builder, std::less<>> builders;
};

StaticState<TemplateState> g_templates("Templates");

const Templates::Builder* FindBuilder(std::string_view path, std::string_view& suffix) {
  auto& builders = g_templates->builders;
  if (auto it = builders.find(path); it != builders.end()) {
    suffix = {};
    return &it->second;
  }
  // The longest registered prefix that ends in a separator.
  for (std::size_t cut = path.size(); cut-- > 0;) {
    // "Weapons/Weapon_3" tries "Weapons/Weapon_" with suffix "3", then "Weapons/" with suffix
    // "Weapon_3".
    if (path[cut] != '_' && path[cut] != '/') continue;
    if (auto it = builders.find(path.substr(0, cut + 1)); it != builders.end()) {
      // Still a view into the caller's path, so it is valid only as long as that string.
      suffix = path.substr(cut + 1);
      return &it->second;
    }
  }
  return nullptr;
}

}  // namespace

// Registering a path again replaces its builder.
void Templates::Register(std::string path, Builder builder) {
  g_templates->builders.insert_or_assign(std::move(path), std::move(builder));
}

bool Templates::Has(std::string_view path) {
  std::string_view suffix;
  return FindBuilder(path, suffix) != nullptr;
}

// Builders run from a copy: a builder may register templates and so change the map under it.
GameObject* Templates::TryInstantiate(std::string_view path) {
  std::string_view suffix;
  const Builder* builder = FindBuilder(path, suffix);
  if (!builder) return nullptr;
  const Builder run = *builder;
  return run(suffix);
}

GameObject* Templates::Instantiate(std::string_view path) {
  std::string_view suffix;
  const Builder* builder = FindBuilder(path, suffix);
  if (!builder) {
    Log::Error("[Templates] no template registered for '" + std::string(path) + "'");
    return nullptr;
  }
  const Builder run = *builder;
  return run(suffix);
}

}  // namespace Engine
