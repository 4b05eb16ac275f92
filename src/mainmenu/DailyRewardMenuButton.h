#pragma once
// The main menu's daily-reward button: its caption and the slot of the day it stands for (the
// reward's picture and count, a tick once taken), pulsing while a reward waits. It hides itself once
// the seventh day was taken and nothing waits.
#include "menus/MenuLook.h"
#include "menus/UIPulseEffectBase.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class DailyRewardMenuButton final : public Engine::UI::Button {
 public:
  DailyRewardMenuButton();

  void Refresh();
  bool IsPulsing() const { return pulse_->IsPlaying(); }

 private:
  Engine::UI::Image* slot_ = nullptr;
  Look::FittedLabel* count_ = nullptr;
  Look::FittedLabel* collected_ = nullptr;
  UIPulseEffectBase* pulse_ = nullptr;
  Engine::Subscription collectedReward_;
};

}  // namespace Source::Scripts::UI
