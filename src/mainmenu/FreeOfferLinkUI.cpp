/*
 * Opens a channel link on every press and pays a one-time coin reward for the first press that can
 * be recorded. The claim is kept in the user record, which also decides the caption. The caption
 * is renewed on construction, on a language change and after the reward is paid.
 */
#include "mainmenu/FreeOfferLinkUI.h"

#include "catalogue/GameData.h"
#include "config/ConfigStorage.h"
#include "localization/LocalizationController.h"
#include "menus/MenuIcons.h"
#include "platform/core/FDebug.h"
#include "progression/RewardGranting.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"
#include "sync/UserData.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;
using Tavrin::Startup::EntryPoint;

FreeOfferLinkUI::FreeOfferLinkUI() : Button("FreeOfferButton", Look::Palette::Positive) {
  auto& coin = AddChild<Image>("Coin");
  coin.sprite = Look::IconSprite(Look::Icon::Coins);
  coin.raycastTarget = false;
  coin.rect = RectTransform::Fixed({0, 0.5f}, {Look::Spacing::Medium, 0}, {64, 64}, {0, 0.5f});
  caption_ = &Look::AddText(*this, "Label", RectTransform::Stretch(100, 0, Look::Spacing::Medium, 0), Look::TypeScale::Button,
                            Look::Palette::TextOnAccent);
  subscriptions += onClick.Subscribe([this] { OnClick(); });
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { UpdateCaption(); });
  UpdateCaption();
}

bool FreeOfferLinkUI::IsClaimed() {
  Tavrin::Sync::UserData& user = EntryPoint::UserData();
  // The record is asked about the claim only once it is initialized; until then the offer counts
  // as unclaimed.
  return user.Initialized() && user.IsClaimedFreeOffer().Value();
}

void FreeOfferLinkUI::UpdateCaption() {
  caption_->SetText(LocalizationController::Get(IsClaimed() ? "ui.claimed.button" : "ui.free.button"));
}

void FreeOfferLinkUI::OnClick() {
  const auto& links = EntryPoint::Config().Data().FreeOfferLinks;
  const bool russian = LocalizationController::Language().Value() == "Russian";
  // The link opens before any check of the claim, so the button still leads to the channel after
  // the reward was taken.
  Tavrin::Utils::ApplicationHelper::OpenLink(russian ? links.Telegram : links.Youtube);
  Tavrin::Sync::UserData& user = EntryPoint::UserData();
  // Before the start-up has counted this start there is no user record to remember the claim in,
  // and a reward that cannot be remembered would be paid again on every tap.
  if (!user.Initialized()) {
    FDebug::LogWarning("[FreeOfferLinkUI::OnClick] no user record yet: the offer pays nothing");
    return;
  }
  // A repeated press ends here, with the link opened and nothing paid.
  if (user.IsClaimedFreeOffer().Value()) return;
  // The claim is recorded before the coins are given, so a press that arrives during the payment
  // already finds the offer claimed.
  user.IsClaimedFreeOffer().SetValue(true);
  Reward::RewardManager::Instance().AddRewardToUser(ItemType::Coins, 0, zn_GameData::InstanceOrDefaults().CoinsForFreeOffer);
  // Nothing here listens to the claim itself, so the caption has to be renewed by hand.
  UpdateCaption();
}

}  // namespace Source::Scripts::UI
