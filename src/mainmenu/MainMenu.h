#pragma once
// The bottom window of the menu scene: the buttons to every other window, the battle-pass widget,
// the coin panel, the three advert buttons for armour, grenades and coins, and the promotion
// buttons. The back key on it asks before quitting the game.
#include <memory>

#include "catalogue/CatalogueTypes.h"
#include "mainmenu/BattlePassWidget.h"
#include "mainmenu/PromoButtons.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "offerwall/IOfferWall.h"
#include "platform/core/Event.h"

namespace Source::Scripts::UI {

class DailyRewardMenuButton;

// The menu's offerwall button as the offerwall sees it: shown or hidden, its presses forwarded.
class MenuOfferWallButton final : public Tavrin::OfferWalls::IOfferWallButton {
 public:
  explicit MenuOfferWallButton(Engine::UI::Button& button);
  void Show() override;
  void Hide() override;
  Engine::Event<>& Clicked() override { return pressed_; }

 private:
  Engine::UI::Button& button_;
  Engine::Event<> pressed_;
  Engine::Subscription onClick_;
};

class MainMenu final : public BaseWindow {
 public:
  static constexpr std::string_view CloseGameHeaderKey = "ui.questionwindow.areyousure";
  // The windows of other folders the buttons open, by name.
  static constexpr std::string_view ArsenalWindowName = "ArsenalWindow";
  static constexpr std::string_view MissionWindowName = "MissionWindow";
  static constexpr std::string_view DailyTasksWindowName = "DailyTasksWindow";
  static constexpr std::string_view DailyRewardWindowName = "DailyRewardWindow";
  static constexpr std::string_view BattlePassWindowName = "BattlePassWindow";

  MainMenu();
  ~MainMenu() override;
  static constexpr std::string_view WindowName = "MainMenu";
  std::string_view Name() const override { return WindowName; }

  // Asks "are you sure?" and quits on yes (web builds stay).
  void Hide() override;

  Engine::UI::Button& Button(std::string_view name) const;

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;
  // Uncovered again (a window over it closed): what may have changed meanwhile is shown anew.
  void OnVisible() override;

 private:
  void BuildTopBar(Engine::UI::Node& content);
  void BuildAdvertButtons(Engine::UI::Node& content);
  void BuildSideColumn(Engine::UI::Node& content);
  void BuildBattleButtons(Engine::UI::Node& content);
  Engine::UI::Button& AddMenuButton(Engine::UI::Node& parent, std::string name, std::string_view key,
                                    Look::ButtonKind kind = Look::ButtonKind::Normal);
  void OpenWindow(std::string_view name) const;
  void OpenOptions() const;
  void RefreshConsumableButtons();
  void RefreshCoinsButton();
  void WatchAdvertFor(ItemType type, int count);

  Engine::UI::Node* content_ = nullptr;
  Engine::UI::Button* _addArmorButton = nullptr;
  Engine::UI::Button* _addMGLButton = nullptr;
  Engine::UI::Button* _addCoinsButton = nullptr;
  Look::FittedLabel* _debugMark = nullptr;
  BattlePassWidget* battlePass_ = nullptr;
  DailyRewardMenuButton* dailyReward_ = nullptr;
  std::unique_ptr<PromoButtons> promo_;
  std::unique_ptr<MenuOfferWallButton> offerWallButton_;
  std::unique_ptr<Tavrin::OfferWalls::IOfferWall> offerWall_;
  Engine::Subscription coinsQuotaEnded_;
  // An advert may end after the menu is gone: its callback checks this first.
  std::shared_ptr<MainMenu*> self_;
};

}  // namespace Source::Scripts::UI
