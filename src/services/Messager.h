#pragma once
// The hooks through which framework code shows messages and grants rewards without knowing the
// game's windows or inventory. The game's implementations are QmMessager and QmRewarder.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "server/RewardInfo.h"

namespace Orvane::News {
struct NewsInfo;
}

namespace Tavrin {

using YesCallback = std::function<void()>;

class Messager {
 public:
  virtual ~Messager() = default;
  virtual void ShowNews() = 0;
  virtual void ShowUpdateGameMessage() = 0;
  virtual void ShowBonusSoftMessage(int amount, YesCallback yesCallback) = 0;
  virtual void ShowBonusInstallMessage(const Orvane::News::NewsInfo& info, YesCallback yesCallback) = 0;
  virtual void ShowTestMessage(const std::string& title, const std::string& message) = 0;

  // The first element of a list is the one shown.
  void ShowBonusMessage(std::span<const Orvane::News::RewardInfo> rewards, YesCallback yesCallback);
  // Soft → ShowBonusSoftMessage; Hard → logged as not supported; any other type throws
  // std::invalid_argument.
  void ShowBonusMessage(const Orvane::News::RewardInfo& reward, YesCallback yesCallback);
};

}  // namespace Tavrin

namespace Tavrin::UI {

class Rewarder {
 public:
  virtual ~Rewarder() = default;
  virtual void TakeReward(const Orvane::News::RewardInfo& reward) = 0;
  virtual std::string GetSoftRewardText(int amount) = 0;
  virtual std::string GetHardRewardText(int amount) = 0;

  // The first element of a list is the one used.
  void TakeReward(std::span<const Orvane::News::RewardInfo> rewards);
  std::string GetRewardText(std::span<const Orvane::News::RewardInfo> rewards);
  // Soft → GetSoftRewardText; Hard → GetHardRewardText; any other type is logged and gives "".
  std::string GetRewardText(const Orvane::News::RewardInfo& reward);
};

}  // namespace Tavrin::UI
