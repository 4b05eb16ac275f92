#pragma once
#include "services/Messager.h"

namespace Source::Scripts::UI {

// Rewards from framework code (news bonuses, promotions) become coins through the reward path.
class QmRewarder final : public Tavrin::UI::Rewarder {
 public:
  // Soft grants the value as coins; Hard is logged as unsupported and still granted as coins; any
  // other type throws std::invalid_argument.
  void TakeReward(const Orvane::News::RewardInfo& reward) override;
  using Tavrin::UI::Rewarder::TakeReward;
  // "<amount> <sprite=0>": the amount followed by the coin icon of rich-text labels.
  std::string GetSoftRewardText(int amount) override;
  std::string GetHardRewardText(int amount) override;
};

}  // namespace Source::Scripts::UI
