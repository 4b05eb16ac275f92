/*
 * Grants framework rewards as coins through RewardManager and formats reward amounts for labels.
 */
#include "startup/QmRewarder.h"

#include <stdexcept>

#include "platform/core/FDebug.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::UI {

using Orvane::News::OuterItemType;

void QmRewarder::TakeReward(const Orvane::News::RewardInfo& reward) {
  if (reward.Type == OuterItemType::Hard) {
    // Only logs; control then leaves the chain and reaches the grant below, just as for Soft.
    FDebug::LogError("[QmRewarder] info.Type:{0} not support", reward.Type);
  } else if (reward.Type != OuterItemType::Soft) {
    // Throws before the grant, so an unknown type adds nothing.
    throw std::invalid_argument("unknown reward type");
  }
  Reward::RewardManager::Instance().AddRewardToUser(ItemType::Coins, 0, reward.Value);
}

// An amount of 50 gives "50 <sprite=0>"; the hard text is the same because both are paid in coins.
std::string QmRewarder::GetSoftRewardText(int amount) { return std::to_string(amount) + " <sprite=0>"; }
std::string QmRewarder::GetHardRewardText(int amount) { return std::to_string(amount) + " <sprite=0>"; }

}  // namespace Source::Scripts::UI
