/*
 * Finds the picture name for a reward. Awake makes the component the shared instance and reads the
 * icon list; from then on GetIcon answers from the weapon catalogue for weapons and parts, and
 * from that list for other kinds. Before Awake has run the list is empty.
 */
#include "catalogue/ImageLoader.h"

#include "catalogue/WeaponData.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace {

struct LoaderState {
  Engine::Ref<ImageLoader> instance;
};

Engine::StaticState<LoaderState> g_loader("ImageLoader");

}  // namespace

ImageLoader* ImageLoader::Instance() { return g_loader->instance.Get(); }

void ImageLoader::Awake() {
  g_loader->instance = this;
  const nlohmann::json* json = Engine::Resources::LoadJson(IconsAssetName);
  std::string error;
  if (json && !ReadIcons(*json, rewardIcons_, error)) {
    FDebug::LogError("[ImageLoader] " + Engine::Resources::PathOf(IconsAssetName).string() + ": " + error);
    // ReadIcons appends while it checks, so a fault in entry 2 leaves entries 0 and 1 behind.
    // Clearing them makes a broken asset give no icons at all instead of an incomplete set.
    rewardIcons_.clear();
  }
}

void ImageLoader::OnDestroy() {
  // When a newer loader's Awake has already taken the place, destroying the older one must not
  // remove the newer one.
  if (g_loader->instance.Get() == this) g_loader->instance.Reset();
}

std::string ImageLoader::GetIcon(ItemType type, int id) const {
  if (type == ItemType::WeaponPart || type == ItemType::Weapon) return WeaponData::GetWeapon(id).realisticIcon;
  for (const RewardIcons& icon : rewardIcons_) {
    if (icon.type == type) return icon.sprite;
  }
  return {};
}

bool ImageLoader::ReadIcons(const nlohmann::json& json, std::vector<RewardIcons>& out, std::string& error) {
  if (!json.is_array()) {
    error = "expected a list of {\"type\", \"sprite\"}";
    return false;
  }
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    const std::string at = "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("sprite") ||
        !entry["sprite"].is_string()) {
      error = at + ": needs a text 'type' and a text 'sprite'";
      return false;
    }
    const auto type = Engine::EnumFromName<ItemType>(entry["type"].get<std::string>());
    if (!type) {
      error = at + ".type: no reward kind '" + entry["type"].get<std::string>() + "'";
      return false;
    }
    out.push_back({*type, entry["sprite"].get<std::string>()});
  }
  return true;
}
