#pragma once
// The battle-pass seasons: per season, one entry per level with the experience that level needs
// and its reward on the free ("common") and the premium track. Authored content, loaded from the
// asset "BattlePassItems" on first use; the season that is current and the claimed marks belong
// to the battle-pass state, not to this catalogue.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"

namespace Source::Scripts::BattlePass {

struct BattlePassItem {
  int exp = 0;          // experience to complete this level, counted from the end of the previous one
  RewardItem common;    // free-track reward
  RewardItem premium;   // premium-track reward
};

struct Season {
  std::vector<BattlePassItem> items;  // one per level, in level order
};

class BattlePassItems {
 public:
  static constexpr std::string_view AssetName = "BattlePassItems";

  std::vector<Season> _seasons;

  // Loads the asset on first use. A missing or broken asset is logged and leaves no seasons; the
  // next access does not try again.
  static const BattlePassItems& Instance();
  static void Override(BattlePassItems items);

  int SeasonsCount() const { return static_cast<int>(_seasons.size()); }
  // The levels of season `seasonNumber`, counted from 1; empty for a number outside 1..SeasonsCount.
  const std::vector<BattlePassItem>& GetSeasonItems(int seasonNumber) const;
  // All levels of all seasons, in season order.
  std::vector<BattlePassItem> GetItemsFromAllSeasons() const;

  static bool FromJson(const nlohmann::json& json, BattlePassItems& out, std::string& error);
};

}  // namespace Source::Scripts::BattlePass
