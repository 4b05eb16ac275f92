#pragma once
// Bot difficulty tiers: numbered levels, each with up to one record per tier type. A bot takes the
// record of its level and type; numbers beyond the table are clamped into it.
#include <climits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"

namespace Source::Scripts::AI {

enum class BotTierType : int { AssaultOne = 0, AssaultTwo = 1, ShotgunOne = 2, SniperOne = 3 };
inline constexpr int BotTierTypeCount = 4;

struct BotTier {
  int Number = 0;
  BotTierType Type = BotTierType::AssaultOne;
  float Health = 0;      // starting and maximum health (hit points)
  float Speed = 0;       // navigation speed, units per second
  float AttackRate = 0;  // seconds between shots
  float Damage = 0;      // damage per shot, shared among the pellets
  float Spread = 0;      // bullet deviation factor
  float MaxSpread = 0;   // bound of the deviation
  int Bullets = 0;       // magazine size
  int WeaponId = 0;        // catalogue weapon (and bot weapon model)
};

class BotTiersContainer {
 public:
  std::vector<BotTier> Tiers;

  // The highest Number in Tiers, computed on first use; −1 for an empty table.
  int MaxTier() const;
  // `number` clamped to [0, MaxTier] (0 for an empty table).
  int GetValidNumber(int number) const;
  // The first tier in table order with the clamped number and `type`; none when the level lacks it.
  std::optional<BotTier> GetTierData(int number, BotTierType type) const;
  // Every tier with the clamped number, in table order.
  std::vector<BotTier> GetTiersData(int number) const;

  // The tier of a free-for-all or team-fight bot: one of the level of the player's best weapon
  // tier (`maxPurchasedWeaponTier`), uniformly at random; none for an empty table.
  std::optional<BotTier> ChooseSingleModeTier(int maxPurchasedWeaponTier) const;
  // The tier of a mission bot: its spawn point's number, raised by `valiantIncrement` in the
  // valiant variant, and its type; none when that level lacks the type.
  std::optional<BotTier> ChooseMissionTier(int tierNumber, BotTierType type, bool valiant, int valiantIncrement) const;

 private:
  mutable int maxTier = INT_MIN;  // INT_MIN: not computed yet
};

}  // namespace Source::Scripts::AI

template <>
struct Engine::EnumMembers<Source::Scripts::AI::BotTierType> {
  using T = Source::Scripts::AI::BotTierType;
  static constexpr std::pair<T, std::string_view> list[] = {
      {T::AssaultOne, "AssaultOne"}, {T::AssaultTwo, "AssaultTwo"}, {T::ShotgunOne, "ShotgunOne"}, {T::SniperOne, "SniperOne"}};
};
