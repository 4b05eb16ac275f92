/*
 * Holds the non-virtual half of the two hook classes: list overloads forward their first reward,
 * and single-reward overloads choose a virtual by reward type for the game's subclass to carry
 * out.
 */
#include "services/Messager.h"

#include <stdexcept>

#include "platform/core/FDebug.h"

namespace Tavrin {

void Messager::ShowBonusMessage(std::span<const Orvane::News::RewardInfo> rewards, YesCallback yesCallback) {
  // Calling front() on an empty span is undefined behaviour, so an empty list is refused first.
  if (rewards.empty()) throw std::invalid_argument("no reward to show");
  ShowBonusMessage(rewards.front(), std::move(yesCallback));
}

void Messager::ShowBonusMessage(const Orvane::News::RewardInfo& reward, YesCallback yesCallback) {
  using Orvane::News::OuterItemType;
  switch (reward.Type) {
    case OuterItemType::Soft: ShowBonusSoftMessage(reward.Value, std::move(yesCallback)); return;
    // yesCallback is dropped here without being run.
    case OuterItemType::Hard: FDebug::LogError("[ShowBonusMessage] reward.Type:{0} not support", reward.Type); return;
  }
  throw std::invalid_argument("unknown reward type");
}

}  // namespace Tavrin

namespace Tavrin::UI {

void Rewarder::TakeReward(std::span<const Orvane::News::RewardInfo> rewards) {
  if (rewards.empty()) throw std::invalid_argument("no reward to take");
  // Lands in the pure virtual overload, so the subclass does the granting.
  TakeReward(rewards.front());
}

std::string Rewarder::GetRewardText(std::span<const Orvane::News::RewardInfo> rewards) {
  if (rewards.empty()) throw std::invalid_argument("no reward to describe");
  return GetRewardText(rewards.front());
}

std::string Rewarder::GetRewardText(const Orvane::News::RewardInfo& reward) {
  using Orvane::News::OuterItemType;
  switch (reward.Type) {
    case OuterItemType::Soft: return GetSoftRewardText(reward.Value);
    case OuterItemType::Hard: return GetHardRewardText(reward.Value);
  }
  // Unlike ShowBonusMessage, an unknown type does not throw here; the caller gets an empty text.
  FDebug::LogError("[Rewarder] GetRewardText rewardInfos.Type:{0} not support", reward.Type);
  return {};
}

}  // namespace Tavrin::UI
