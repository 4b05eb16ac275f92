/*
 * Builds the main menu and connects its buttons to windows, adverts, the offer wall and the free
 * offer. Build creates everything once and must come before OnShow, OnVisible and Button, which
 * use the nodes it made. Showing the menu refreshes the parts that depend on stock, advert quota,
 * battle pass and daily reward. Adverts answer later through callbacks, and these reach the menu
 * through a shared cell that the destructor clears, so an answer may arrive after the menu is
 * gone.
 */
#include "mainmenu/MainMenu.h"

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "config/GameSettings.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "mainmenu/DailyRewardMenuButton.h"
#include "mainmenu/FreeOfferLinkUI.h"
#include "mainmenu/NoticeWindows.h"
#include "adverts/AdvertForCoinsTimer.h"
#include "adverts/AdvertisingViewer.h"
#include "mainmenu/OptionsWindowView.h"
#include "mainmenu/QuickBattleWindow.h"
#include "menus/ConfirmWindow.h"
#include "menus/CurrencyPanel.h"
#include "menus/MenuIcons.h"
#include "menus/WindowManager.h"
#include "menus/zn_AudioController.h"
#include "options/GameOptions.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Layout.h"
#include "offerwall/IOfferWall.h"
#include "progression/RewardGranting.h"
#include "services/DefineHelper.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
namespace Palette = Look::Palette;
namespace Spacing = Look::Spacing;

namespace {

// Wide enough for the longest caption ("Récompenses quotidiennes") on one line beside its picture.
constexpr glm::vec2 kSideButton{480.0f, 96.0f};
constexpr glm::vec2 kAdvertButton{170.0f, 96.0f};

// An advert button: the item's picture and "+N".
Engine::UI::Button& AddAdvertButton(Node& parent, std::string name, Look::Icon icon, int count) {
  // The button comes back without a press handler, and its "+N" is written once; the caller
  // connects the press and later shows or hides the button.
  auto& button = parent.AddChild<Engine::UI::Button>(std::move(name), Palette::PanelRaised);
  button.rect.sizeDelta = kAdvertButton;
  auto& picture = button.AddChild<Image>("Icon");
  picture.sprite = Look::IconSprite(icon);
  picture.raycastTarget = false;
  picture.rect = RectTransform::Fixed({0, 0.5f}, {Spacing::Small, 0}, {72, 72}, {0, 0.5f});
  Look::AddText(button, "Label", RectTransform::Stretch(90, 0, Spacing::Small, 0), Look::TypeScale::Body, Palette::Gold,
                {}, TextAlign::Center)
      .SetText("+" + std::to_string(count));
  return button;
}

}  // namespace

// Passes presses on through an event of its own, so the offer wall can react to them and show or
// hide the button without handling the node itself. The button remains a child of the side column.
MenuOfferWallButton::MenuOfferWallButton(Engine::UI::Button& button) : button_(button) {
  onClick_ = button.onClick.Subscribe([this] { pressed_.Raise(); });
}

void MenuOfferWallButton::Show() { button_.SetActive(true); }

void MenuOfferWallButton::Hide() { button_.SetActive(false); }

// The cell holds a pointer to this menu and the menu owns the cell. Callbacks keep weak references
// to it, so they neither prolong the menu's life nor use a stale pointer.
MainMenu::MainMenu() : self_(std::make_shared<MainMenu*>(this)) {}

// The cell is cleared before anything else, so a callback that has already locked it finds null
// and stops; once the cell itself is gone, locking fails instead.
MainMenu::~MainMenu() {
  *self_ = nullptr;
  // The offer wall exists only after Build, hence the test. Its listeners are removed while the
  // button adapter given to it is still alive.
  if (offerWall_) offerWall_->RemoveListeners();
}

void MainMenu::Build(Node& content) {
  // Kept for Button, which searches this node by name.
  content_ = &content;
  // The menu character stands in the middle of the world behind; bands at the top and bottom keep
  // the buttons readable over it.
  Look::AddPanel(content, "TopBand", RectTransform::Stretch(0, 1080 - 200, 0, 0), glm::vec4(0.05f, 0.06f, 0.08f, 0.55f))
      .raycastTarget = false;
  // In a layout 1080 high, a top inset of 860 leaves the lowest 220 for this band; the band above
  // keeps the highest 200 in the same way.
  Look::AddPanel(content, "BottomBand", RectTransform::Stretch(0, 0, 0, 1080 - 220), glm::vec4(0.05f, 0.06f, 0.08f, 0.55f))
      .raycastTarget = false;
  BuildTopBar(content);
  BuildAdvertButtons(content);
  BuildSideColumn(content);
  BuildBattleButtons(content);
  _debugMark = &Look::AddText(content, "DebugMark", RectTransform::Fixed({0.5f, 1}, {0, -Spacing::Small}, {400, 50}, {0.5f, 1}),
                              Look::TypeScale::Caption, Palette::Negative);
  // The test setting takes precedence: a debug build with IsTest set reads "TEST". The text is set
  // even when the next line hides the mark.
  _debugMark->SetText(Tavrin::Configs::GameSettings::Instance().IsTest ? "TEST" : "DEBUG");
  _debugMark->SetActive(Tavrin::Configs::GameSettings::Instance().IsTest || Tavrin::Utils::DefineHelper::IsDebug);
  zn_AudioController::Instance().PlayBackground(Settings::GameOptions::BackgroundVolume());
}

void MainMenu::BuildTopBar(Node& content) {
  auto& options = Look::AddButton(content, "OptionsButton",
                                  RectTransform::Fixed({0, 1}, {Spacing::Edge, -Spacing::Edge}, {300, 110}, {0, 1}),
                                  Look::ButtonKind::Normal, "ui.options");
  options.subscriptions += options.onClick.Subscribe([this] { OpenOptions(); });
  battlePass_ = &content.AddChild<BattlePassWidget>();
  // Starts where the options button ends: the edge, its width of 300, and a gap. A change of that
  // width must be repeated here. The height of 110 is also what the widget's bar is laid out for.
  battlePass_->rect = RectTransform::Fixed({0, 1}, {Spacing::Edge + 300 + Spacing::Medium, -Spacing::Edge}, {560, 110}, {0, 1});
  battlePass_->subscriptions += battlePass_->onClick.Subscribe([this] { OpenWindow(BattlePassWindowName); });
  content.AddChild<CurrencyPanel>();
}

void MainMenu::BuildAdvertButtons(Node& content) {
  auto& row = content.AddChild<HorizontalLayout>("AdvertButtons");
  // Room for three buttons of 170, which is 510, plus the two gaps between them. A further advert
  // button needs a wider row.
  row.rect = RectTransform::Fixed({1, 1}, {-Spacing::Edge, -150}, {3 * kAdvertButton.x + 2 * Spacing::Small, kAdvertButton.y},
                                  {1, 1});
  row.spacing = Spacing::Small;
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  _addArmorButton = &AddAdvertButton(row, "AddArmorButton", Look::Icon::Armor, data.ArmorItemsForAdvert);
  _addMGLButton = &AddAdvertButton(row, "AddMGLButton", Look::Icon::Grenade, data.MGLItemsForAdvert);
  _addCoinsButton = &AddAdvertButton(row, "AddCoinsButton", Look::Icon::Coins, data.CoinsForAdvert);
  // The handlers read their count from the game data at the moment of the press; the local data
  // serves just the labels.
  _addArmorButton->subscriptions +=
      _addArmorButton->onClick.Subscribe([this] { WatchAdvertFor(ItemType::Armor, zn_GameData::InstanceOrDefaults().ArmorItemsForAdvert); });
  _addMGLButton->subscriptions +=
      _addMGLButton->onClick.Subscribe([this] { WatchAdvertFor(ItemType::Grenade, zn_GameData::InstanceOrDefaults().MGLItemsForAdvert); });
  _addCoinsButton->subscriptions +=
      _addCoinsButton->onClick.Subscribe([this] { WatchAdvertFor(ItemType::Coins, zn_GameData::InstanceOrDefaults().CoinsForAdvert); });
}

Engine::UI::Button& MainMenu::AddMenuButton(Node& parent, std::string name, std::string_view key, Look::ButtonKind kind) {
  // The layout of the parent places the button, so the position is left at zero and only the size
  // matters.
  Engine::UI::Button& button = Look::AddButton(parent, std::move(name), RectTransform::Fixed({0, 1}, {0, 0}, kSideButton), kind, key);
  Look::ButtonLabel(button).style.align = TextAlign::Center;
  return button;
}

void MainMenu::BuildSideColumn(Node& content) {
  auto& column = content.AddChild<VerticalLayout>("SideButtons");
  // Begins 200 below the top edge, exactly where the top band ends.
  column.rect = RectTransform::Fixed({0, 1}, {Spacing::Edge, -200}, {kSideButton.x, 800}, {0, 1});
  column.spacing = Spacing::Small;
  Engine::UI::Button& tasks = AddMenuButton(column, "DailyTasksButton", "ui.dailytasks");
  tasks.subscriptions += tasks.onClick.Subscribe([this] { OpenWindow(DailyTasksWindowName); });
  // This button can hide itself through its own Refresh, unlike the plain menu buttons around it.
  dailyReward_ = &column.AddChild<DailyRewardMenuButton>();
  dailyReward_->rect.sizeDelta = kSideButton;
  dailyReward_->subscriptions += dailyReward_->onClick.Subscribe([this] { OpenWindow(DailyRewardWindowName); });
  Engine::UI::Button& offers = AddMenuButton(column, "OffersButton", "ui.offers");
  offers.subscriptions += offers.onClick.Subscribe([this] { OpenWindow(OffersWindow::WindowName); });
  // The offerwall pays each completed offer in coins, with the reward pop-up; it shows or hides
  // its button itself.
  offerWallButton_ = std::make_unique<MenuOfferWallButton>(AddMenuButton(column, "OfferWallButton", "ui.offerwall"));
  offerWall_ = Tavrin::OfferWalls::IOfferWall::CreateOfferWall();
  // Init receives the adapter by reference, so the adapter is made first and held by the menu. The
  // reward handler captures nothing, so paying coins does not depend on the menu.
  offerWall_->Init(*offerWallButton_,
                   [](int amount) { Reward::RewardManager::Instance().AddRewardToUser(ItemType::Coins, 0, amount); });
  column.AddChild<FreeOfferLinkUI>().rect.sizeDelta = kSideButton;
  promo_ = std::make_unique<PromoButtons>(column, kSideButton);
}

void MainMenu::BuildBattleButtons(Node& content) {
  auto& column = content.AddChild<VerticalLayout>("BattleButtons");
  // Three buttons of 130 make 390, plus two gaps; another button in this column needs a larger
  // height.
  column.rect = RectTransform::Fixed({1, 0}, {-Spacing::Edge, Spacing::Edge}, {560, 3 * 130 + 2 * Spacing::Small}, {1, 0});
  column.spacing = Spacing::Small;
  column.stretchCross = true;
  column.expandMain = true;
  Engine::UI::Button& arsenal = Look::AddButton(column, "ArsenalButton", RectTransform::Fixed({0, 1}, {0, 0}, {560, 130}),
                                                Look::ButtonKind::Normal, "ui.arsenal");
  arsenal.subscriptions += arsenal.onClick.Subscribe([this] { OpenWindow(ArsenalWindowName); });
  Engine::UI::Button& missions = Look::AddButton(column, "MissionsButton", RectTransform::Fixed({0, 1}, {0, 0}, {560, 130}),
                                                 Look::ButtonKind::Normal, "ui.missions");
  missions.subscriptions += missions.onClick.Subscribe([this] { OpenWindow(MissionWindowName); });
  Engine::UI::Button& quick = Look::AddButton(column, "QuickBattleButton", RectTransform::Fixed({0, 1}, {0, 0}, {560, 130}),
                                              Look::ButtonKind::Primary, "ui.quickbattle");
  Look::ButtonLabel(quick).baseFontSize = Look::TypeScale::Title;
  quick.subscriptions += quick.onClick.Subscribe([this] { OpenWindow(QuickBattleWindow::WindowName); });
}

// Meant for names that Build gave to buttons, such as "ArsenalButton", and only after Build: the
// search result is dereferenced as it is, so an unknown name is not allowed.
Engine::UI::Button& MainMenu::Button(std::string_view name) const { return *content_->FindAs<Engine::UI::Button>(name); }

void MainMenu::OnShow(const std::any&) {
  RefreshConsumableButtons();
  auto& coinsQuota = Advert::AdvertForCoinsTimer::Instance();
  // The quota is told about the visit only while the coins advert is resting. This comes before
  // RefreshCoinsButton, so the button reflects anything the call changes.
  if (!coinsQuota.IsCanShowCoinsAdvert()) coinsQuota.EnterToMenu();
  // The menu can be shown many times, but the subscription is made once and kept. When the wait
  // ends while the menu is open, the coins button returns without another OnShow.
  if (!coinsQuotaEnded_.Active()) coinsQuotaEnded_ = coinsQuota.OnEndWaiting().Subscribe([this] { RefreshCoinsButton(); });
  RefreshCoinsButton();
  battlePass_->Refresh();
  dailyReward_->Refresh();
}

void MainMenu::OnVisible() {
  // Nothing is refreshed while the menu is not visible. The coins button is left out below,
  // because OnShow, the end of the quota's wait and a finished advert take care of it.
  if (!IsVisible()) return;
  RefreshConsumableButtons();
  battlePass_->Refresh();
  dailyReward_->Refresh();
}

void MainMenu::RefreshConsumableButtons() {
  const auto& inventory = Inventory::InventorySystem::Instance();
  // An advert for armor is offered only when none is left: with a stock of 1 the button is hidden,
  // with 0 it appears. Grenades follow the same rule.
  _addArmorButton->SetActive(inventory.ArmorStock() == 0);
  _addMGLButton->SetActive(inventory.GrenadeStock() == 0);
}

void MainMenu::RefreshCoinsButton() {
  // The coins advert rests after its quota; without an advert service it is never offered.
  _addCoinsButton->SetActive(Inventory::Currency::IsRewardedAdvertServiceInstalled() &&
                             Advert::AdvertForCoinsTimer::Instance().IsCanShowCoinsAdvert());
}

// Starts a rewarded advert and leaves the payment to its callback. The callback holds copies of
// the type and count and a weak reference to the menu's cell, so it needs nothing from this call
// once it has returned.
void MainMenu::WatchAdvertFor(ItemType type, int count) {
  std::weak_ptr<MainMenu*> self = self_;
  try {
    Inventory::Currency::TryAddCurrencyForAds([self, type, count] {
      // Paid before the menu is looked for, so the player gets the reward even if the menu was
      // destroyed during the advert.
      Reward::RewardManager::Instance().AddRewardToUser(type, 0, count);
      switch (type) {
        case ItemType::Armor: Tavrin::Analytics::AnalyticEventManager::Send_GetAdsArmor(); break;
        case ItemType::Grenade: Tavrin::Analytics::AnalyticEventManager::Send_GetAdsMGL(); break;
        default:
          Tavrin::Analytics::AnalyticEventManager::Send_GetAdsCoins();
          // Only adverts in this branch count towards the coins quota; those for armor and
          // grenades do not. A new item type without a case of its own would be counted as coins
          // too.
          Advert::AdvertForCoinsTimer::Instance().AdvertWasShowing();
          break;
      }
      // Both tests are needed: the lock fails when the cell is gone, and the pointer inside is
      // null when the menu is being destroyed. Past them, the buttons are renewed because the
      // stock or the quota has just changed.
      auto menu = self.lock();
      if (!menu || !*menu) return;
      (*menu)->RefreshConsumableButtons();
      (*menu)->RefreshCoinsButton();
    });
  } catch (const std::exception& e) {
    // Covers what is thrown while the advert is requested; the callback is covered only if it runs
    // before that call returns.
    FDebug::LogError(Engine::Format("ShowRewardedAdsThread {0}", e.what()));
  }
}

void MainMenu::OpenWindow(std::string_view name) const {
  // Without a window manager the request is dropped silently.
  if (WindowManager* manager = Manager()) manager->ShowWindow(name);
}

void MainMenu::OpenOptions() const {
  // The options may come after an interstitial; the window opens either way, once it is done.
  std::weak_ptr<MainMenu*> self = self_;
  Advert::AdvertisingViewer::Instance().ShowInterstitial(
      [self] {
        // The menu may be destroyed while the interstitial is on screen, so it is looked up again
        // here, and no window opens if it is gone.
        const auto menu = self.lock();
        if (menu && *menu) (*menu)->OpenWindow(OptionsWindowView::WindowName);
      },
      Advert::AdsCallPlace::Settings);
}

void MainMenu::Hide() {
  // Asking to hide the main menu does not hide it: the player is asked whether to close the game,
  // and the menu stays as it is until the answer.
  ConfirmWindow::ShowWindow(Tavrin::Localization::LocalizationController::Get(CloseGameHeaderKey),
                            [] {
                              // On WebGL confirming has no effect here, since the application is
                              // not asked to quit on that platform.
                              if (!Tavrin::Utils::DefineHelper::IsWebGL) Engine::Application::Quit();
                            },
                            {});
}

}  // namespace Source::Scripts::UI
