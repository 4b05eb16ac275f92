#pragma once
// The icons of rewards: a weapon's own picture for weapons and parts, one picture per reward kind
// otherwise (prepared in content as "UI/RewardIcons"). Icons are picture resource names; the menus
// turn them into sprites.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ImageLoader : public Engine::Component {
 public:
  struct RewardIcons {
    ItemType type = ItemType::Coins;
    std::string sprite;
  };

  // The menu scene's loader, or null outside the menu.
  static ImageLoader* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Weapons and parts: the realistic icon of the weapon with that id; other kinds: the first
  // prepared icon of that kind (empty when there is none).
  std::string GetIcon(ItemType type, int id) const;
  const std::vector<RewardIcons>& Icons() const { return rewardIcons_; }

  static constexpr std::string_view IconsAssetName = "UI/RewardIcons";
  static bool ReadIcons(const nlohmann::json& json, std::vector<RewardIcons>& out, std::string& error);

 private:
  std::vector<RewardIcons> rewardIcons_;
};
