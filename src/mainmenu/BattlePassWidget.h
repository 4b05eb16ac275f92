#pragma once
// The main menu's battle-pass button: the season, the levels reached of all, and the progress
// inside the next level. It follows every change of the experience.
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class BattlePassWidget final : public Engine::UI::Button {
 public:
  BattlePassWidget();

  void Refresh();
  const Look::FittedLabel& SeasonText() const { return *season_; }
  const Look::FittedLabel& LevelText() const { return *level_; }
  float Progress() const { return progress_->fillAmount; }

 private:
  Look::FittedLabel* season_ = nullptr;
  Look::FittedLabel* level_ = nullptr;
  Engine::UI::Image* progress_ = nullptr;
  Engine::Subscription experienceUpdated_;
  Engine::Subscription languageChanged_;
};

}  // namespace Source::Scripts::UI
