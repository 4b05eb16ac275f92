/*
 * Connects the menu's promotion buttons and windows to the storages held by SyncData. The button
 * initializers start ticker routines that wait until a storage is ready, then test their handle,
 * since the button may be gone by then. After that the views copy the storage's state into their
 * public fields, and clicks are passed back to the storage, the messenger or the link opener.
 * Offline, the main and cross promotion buttons are hidden and no routine is started for them.
 */
#include "promoviews/PromoViews.h"

#include "analytics/AnalyticEventManager.h"
#include "localization/LocalizationController.h"
#include "platform/core/Ref.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"
#include "services/ExternalHelper.h"
#include "sync/SyncDataStorage.h"

namespace Source::Scripts::UI {
namespace {

using Tavrin::Startup::EntryPoint;
using Tavrin::Utils::DefineHelper;

std::string RewardText(const Orvane::News::RewardInfo& reward) {
  return "+" + Tavrin::ExternalHelper::GetRewarder().GetRewardText(reward);
}

Engine::Routine WaitForGames(Engine::Ref<PromoButton> button, std::function<void()> showOurGames) {
  co_await Engine::WaitUntil([] { return EntryPoint::SyncData().OurGames().Ready(); });
  // The handle is tested only after the wait, because the button can be destroyed during it. With
  // no games the button stays hidden, as this routine does not look again.
  if (!button || EntryPoint::SyncData().OurGames().Infos().empty()) co_return;
  button->visible = true;
  button->AddClickListener(std::move(showOurGames));
}

Engine::Routine WaitForMainPromo(Engine::Ref<MainPromoButton> button) {
  co_await Engine::WaitUntil([] { return EntryPoint::SyncData().MainPromo().Ready(); });
  if (button) button->UpdateView(EntryPoint::SyncData().MainPromo().IsRewardReady());
}

Engine::Routine WaitForCrossPromo(Engine::Ref<CrossPromoButton> button) {
  co_await Engine::WaitUntil([] { return EntryPoint::SyncData().CrossPromo().Ready(); });
  if (!button) co_return;
  button->visible = true;
  button->SetClick([] { Tavrin::ExternalHelper::GetMessager().ShowNews(); });
  // This hides the button again when there is no current promotion. Following the updates
  // afterwards lets a later promotion show it.
  button->UpdateView();
  button->FollowPromoUpdates();
}

}  // namespace

void PromoButton::Click() {
  const auto listeners = clickListeners_;  // a listener may change the list
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void OurGamesButtonHelper::InitOurGamesButton(PromoButton& button, std::function<void()> showOurGames) {
  button.visible = false;
  EntryPoint::Ticker().StartRoutine(WaitForGames(Engine::Ref<PromoButton>(button), std::move(showOurGames)));
}

void OurGamesUIElement::Click() const { Tavrin::Utils::ApplicationHelper::OpenLink(link); }

void OurGamesPopup::OnShow() {
  Tavrin::Analytics::AnalyticEventManager::Send_OurGamesOpen();
  // The constructor leaves one template element in the grid, so a size above 1 means an earlier
  // show already added the games. While the storage is empty the size stays 1 and the next show
  // tries again.
  if (grid.size() > 1) return;
  const auto& games = EntryPoint::SyncData().OurGames();
  for (const auto& [number, info] : games.Infos()) {
    // A game can have a record but no icon, for instance after a failed download; its element then
    // gets a null texture.
    const auto icon = games.Icons().find(number);
    grid.push_back({icon != games.Icons().end() ? icon->second : nullptr, info.Name, info.Description, info.Link});
  }
}

void MainPromoButton::Init() {
  if (DefineHelper::IsOffline()) {
    visible = false;
    return;
  }
  // No reward is shown until the storage is ready and the waiting routine updates the view.
  UpdateView(false);
  const Engine::Ref<MainPromoButton> self(this);
  // SetClick replaces earlier listeners, so a repeated Init does not make one click act twice. The
  // inner callback tests the handle and does nothing once the button is destroyed.
  SetClick([self] {
    EntryPoint::SyncData().MainPromo().OpenLink([self](bool ready) {
      if (self) self->UpdateView(ready);
    });
  });
  EntryPoint::Ticker().StartRoutine(WaitForMainPromo(self));
}

void MainPromoButton::UpdateView(bool ready) {
  alertActive = ready;
  rewardLabelActive = ready;
  // The text is rebuilt only for a ready reward; otherwise the old text stays behind an inactive
  // label.
  if (ready) {
    rewardLabel = RewardText(EntryPoint::SyncData().MainPromo().CurrentReward());
  } else {
    titleActive = true;
  }
}

void CrossPromoButton::Init() {
  if (DefineHelper::IsOffline()) {
    visible = false;
    return;
  }
  visible = false;
  EntryPoint::Ticker().StartRoutine(WaitForCrossPromo(Engine::Ref<CrossPromoButton>(this)));
}

void CrossPromoButton::FollowPromoUpdates() {
  auto& promo = EntryPoint::SyncData().CrossPromo();
  // Handlers of earlier buttons are removed first, which leaves this one alone. It captures this,
  // so OnDestroy has to reset the subscription.
  promo.PromoUpdated.Clear();
  promoUpdated_ = promo.PromoUpdated.Subscribe([this] { UpdateView(); });
}

void CrossPromoButton::UpdateView() {
  auto& promo = EntryPoint::SyncData().CrossPromo();
  if (!promo.CurrentPromo()) {
    visible = false;
    return;
  }
  visible = true;
  icon = promo.ButtonTexture();
  const bool ready = promo.IsReward();
  alertActive = ready;
  rewardLabelActive = ready;
  // Title and reward label take turns: a ready reward hides the title, and its absence brings the
  // title back.
  if (hasTitle) titleActive = !ready;
  const auto& rewards = promo.CurrentPromo()->Rewards;
  // Only the first reward is shown, and an empty list must not reach front().
  rewardLabel = rewards.empty() ? std::string() : RewardText(rewards.front());
}

// The settings hold a copy of the item taken at opening. OnShow reads the texts from that copy,
// but the picture and the reward state from the live storage.
NewsWindowSettings NewsWindow::Settings() { return {EntryPoint::SyncData().CrossPromo().CurrentPromo()}; }

void NewsWindow::OnShow(const NewsWindowSettings& settings) {
  shown = true;
  auto& promo = EntryPoint::SyncData().CrossPromo();
  if (!settings.promo) return;
  const auto& item = *settings.promo;
  contentText = item.Note;
  pictureActive = item.ActivePicture;
  picture = promo.PromoTexture();
  // One flag switches between two layouts: the reward with the short caption, or the full caption
  // with the button's name. Only the texts of the chosen layout are written.
  const bool reward = promo.IsReward();
  rewardContainerActive = reward;
  shortCaptionActive = reward;
  fullCaptionActive = !reward;
  if (reward) {
    rewardText = item.Rewards.empty() ? std::string() : RewardText(item.Rewards.front());
    shortCaption = Tavrin::Localization::LocalizationController::Get("ui.crosspromo.before.bonus.note");
  } else {
    fullCaption = item.ButtonName;
  }
}

void NewsWindow::OnButton() {
  Tavrin::Analytics::AnalyticEventManager::Send_NewsClick();
  shown = false;
  EntryPoint::SyncData().CrossPromo().OpenLink();
}

}  // namespace Source::Scripts::UI
