/*
 * Shows the battle pass on a button: season number, levels reached out of all, and a bar for the
 * progress towards the next level. The constructor builds the texts and the bar, then subscribes
 * Refresh to the experience and language events. Refresh reads everything anew from the pass
 * manager and keeps no figures of its own.
 */
#include "mainmenu/BattlePassWidget.h"

#include <algorithm>

#include "localization/LocalizationController.h"
#include "platform/core/Format.h"
#include "progression/BattlePassManager.h"
#include "progression/Experience.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

BattlePassWidget::BattlePassWidget() : Button("BattlePassWidget", Look::Palette::PanelRaised) {
  // The season and the level share one rectangle; they stay apart because one is aligned left and
  // the other right.
  season_ = &Look::AddText(*this, "Season", RectTransform::Stretch(Look::Spacing::Medium, 56, Look::Spacing::Medium, 8),
                           Look::TypeScale::Caption, Look::Palette::TextDim, {}, TextAlign::Left);
  level_ = &Look::AddText(*this, "Level", RectTransform::Stretch(Look::Spacing::Medium, 56, Look::Spacing::Medium, 8),
                          Look::TypeScale::Body, Look::Palette::Text, {}, TextAlign::Right);
  auto& track = AddChild<Image>("Track", Look::Palette::Track);
  // The insets assume a button 110 high, as MainMenu makes it: 22 below and 68 above leave a bar
  // 20 high.
  track.rect = RectTransform::Stretch(Look::Spacing::Medium, 22, Look::Spacing::Medium, 110 - 22 - 20);
  track.raycastTarget = false;
  progress_ = &track.AddChild<Image>("Progress", Look::Palette::Accent);
  progress_->rect = RectTransform::Stretch();
  progress_->filled = true;
  progress_->raycastTarget = false;
  // The pass recalculates its levels on the same event: it must be listening first.
  (void)Source::Scripts::BattlePass::BattlePassManager::Instance();
  experienceUpdated_ = Source::Scripts::BattlePass::Experience::Updated().Subscribe([this] { Refresh(); });
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
  Refresh();
}

void BattlePassWidget::Refresh() {
  const auto& pass = Source::Scripts::BattlePass::BattlePassManager::Instance();
  const auto& levels = pass.Items();
  const int count = static_cast<int>(levels.size());
  // The index counts from zero, so 4 means five levels reached and -1 means none. The clamp keeps
  // the number within the list.
  const int reached = std::clamp(pass.LastAvailableIndex() + 1, 0, count);
  season_->SetText(LocalizationController::Get("ui.battlepass.season.header") + " " + std::to_string(pass.SeasonNumber()));
  level_->SetText(Engine::Format("{0}<color=#8A8A8A>/{1}</color>", reached, count));
  // The number reached is also the index of the next level: after five levels, levels[5] is the
  // sixth. With all reached there is no next level, and 0 stands for that.
  const int need = reached < count ? levels[static_cast<std::size_t>(reached)].exp : 0;
  // With 30 points gained towards a level of 120 the bar is a quarter full. A need of 0 skips the
  // division and shows a full bar.
  progress_->fillAmount = need > 0 ? std::clamp(pass.ExperienceDivisionReminder() / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
}

}  // namespace Source::Scripts::UI
