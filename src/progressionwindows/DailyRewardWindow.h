#pragma once
// The daily-reward window: the seven days of the calendar, the days already taken marked, the day
// that can be claimed now pulsing. A tap on it claims it and shows what it gave.
#include <array>

#include "arsenal/WidgetParts.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "menus/UIPulseEffectBase.h"
#include "platform/core/Event.h"
#include "progressionwindows/RewardCellUI.h"

namespace Source::Scripts::UI::Windows {

struct DailyRewardItemUI {
  RewardCellUI* button = nullptr;
  Look::FittedLabel* dayNumber = nullptr;
  Engine::UI::Image* shine = nullptr;
  UIPulseEffectBase* scale = nullptr;
};

class DailyRewardWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "DailyRewardWindow";
  static constexpr int kDays = 7;
  std::string_view Name() const override { return WindowName; }

  const std::array<DailyRewardItemUI, kDays>& Cells() const { return dailyRewards_; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void Fill();
  void OnItemClicked(int day);

  std::array<DailyRewardItemUI, kDays> dailyRewards_;
  Engine::UI::Image* panel_ = nullptr;
  Look::FittedLabel* comeBack_ = nullptr;
  Engine::SubscriptionBag subscriptions_;
};

}  // namespace Source::Scripts::UI::Windows
