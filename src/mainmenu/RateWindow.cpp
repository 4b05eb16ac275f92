/*
 * Gates the rating prompt and runs it as a wait-for-return sequence. RateUsData keeps the rated
 * mark in PlayerPrefs and weighs it with the store, the platform and the battle count before
 * opening the window. A click on Rate raises _isWaitForRate; the next focus gain while it is
 * raised stores the mark, adds the coins and hides the window. The focus subscription is taken in
 * OnShow and dropped in OnHide.
 */
#include "mainmenu/RateWindow.h"

#include "catalogue/GameData.h"
#include "config/ConfigStorage.h"
#include "config/GameSettings.h"
#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "menus/WindowManager.h"
#include "options/GameOptions.h"
#include "persistence/StoreKeys.h"
#include "platform/core/Device.h"
#include "platform/core/Prefs.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

// A player with no stored value reads as 0, so only a stored 1 counts as rated.
bool RateUsData::WasRated() { return Engine::PlayerPrefs::GetInt(Tavrin::StoreKeys::RatingWindow, 0) == 1; }

void RateUsData::SetRated() { Engine::PlayerPrefs::SetInt(Tavrin::StoreKeys::RatingWindow, 1); }

bool RateUsData::IsNeedShow() {
  if (Tavrin::Configs::GameSettings::Instance().Store == Store::GamePush) return false;
  if (WasRated() || !Tavrin::Utils::DefineHelper::IsMobilePlatform()) return false;
  // Counts 3, 6, 15, 30 and 45 pass the test below; 9, 12 and 20 do not.
  const int battles = Settings::GameOptions::BattleCount();
  // Zero is a multiple of 15 too, but nobody rates a game they have not played.
  return battles == 3 || battles == 6 || (battles > 0 && battles % 15 == 0);
}

void RateUsData::TryShowWindow() {
  if (!IsNeedShow()) return;
  if (WindowManager* manager = WindowManager::Instance()) manager->ShowWindow<RateWindow>();
}

void RateWindow::Build(Node& content) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 600}));
  Look::AddTitle(panel, "ui.rate.button").style.color = Look::Palette::Accent;
  _contentTitle = &Look::AddText(panel, "Text", RectTransform::Stretch(Look::Spacing::Large, 200, Look::Spacing::Large, 140),
                                 Look::TypeScale::Body, Look::Palette::Text);
  _contentTitle->style.wrap = true;
  const glm::vec2 size = Look::Sizes::WideButton;
  // If a button were 300 wide, the centres would lie at 180 and -180, so the inner edges would
  // stand at 30 and -30 and leave a gap of 60.
  rate_ = &Look::AddButton(panel, "RateButton", RectTransform::Fixed({0.5f, 0}, {size.x / 2 + 30, 60}, size, {0.5f, 0}),
                           Look::ButtonKind::Positive, "ui.rate.button");
  later_ = &Look::AddButton(panel, "LaterButton", RectTransform::Fixed({0.5f, 0}, {-size.x / 2 - 30, 60}, size, {0.5f, 0}),
                            Look::ButtonKind::Normal, "ui.later.button");
  rate_->subscriptions += rate_->onClick.Subscribe([this] { OnRateClicked(); });
  later_->subscriptions += later_->onClick.Subscribe([this] { Hide(); });
}

void RateWindow::OnShow(const std::any&) {
  _contentTitle->SetText(
      Tavrin::Localization::LocalizationController::Get("ui.ratewindow.text", zn_GameData::InstanceOrDefaults().CoinsForRateUs));
  focusChanged_ = Engine::Application::FocusChanged().Subscribe([this](bool focused) { OnFocus(focused); });
}

void RateWindow::OnHide() {
  focusChanged_.Reset();
  _isWaitForRate = false;
}

void RateWindow::OnRateClicked() {
  const std::string link = Tavrin::Startup::EntryPoint::Config().Data().GetShopLink().value_or(std::string());
  Tavrin::Utils::ApplicationHelper::OpenLink(link);
  _isWaitForRate = true;
}

void RateWindow::OnFocus(bool focused) {
  // Losing focus, and regaining it without a click on Rate, must change nothing.
  if (!focused || !_isWaitForRate) return;
  // Lowered before paying, so a further focus event cannot add the coins twice.
  _isWaitForRate = false;
  RateUsData::SetRated();
  Inventory::Currency::AddCurrency(zn_GameData::InstanceOrDefaults().CoinsForRateUs);
  Hide();
}

}  // namespace Source::Scripts::UI
