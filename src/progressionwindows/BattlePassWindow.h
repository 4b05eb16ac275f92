#pragma once
// The battle-pass window: one column per level of the season with its number, its progress and
// its two rewards (premium above, free below); the season and the days left; buying experience.
// A tap on a reached, unclaimed reward claims it (with its pop-up).
#include <vector>

#include "arsenal/WidgetParts.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/ui/ScrollView.h"
#include "progressionwindows/RewardCellUI.h"

namespace Source::Scripts::UI::Windows {

// One level's column.
struct BattlePassItemBundleUI {
  Engine::UI::Node* root = nullptr;
  RewardCellUI* commonItem = nullptr;
  RewardCellUI* premiumItem = nullptr;
  Look::FittedLabel* levelNumber = nullptr;
  Engine::UI::Image* levelNumberBack = nullptr;
  Engine::UI::Image* levelProgress = nullptr;
  Engine::UI::Image* currentLevelProgress = nullptr;
  Look::FittedLabel* currentLevelProgressText = nullptr;
};

class BattlePassWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "BattlePassWindow";
  static constexpr float kColumnWidth = 250.0f;
  std::string_view Name() const override { return WindowName; }

  const std::vector<BattlePassItemBundleUI>& Rows() const { return itemsUI_; }
  Engine::UI::Button& BuyExperienceButton() const { return *buyButton_; }
  // Where the centring put the row container (canvas units), for the view tests.
  float RowsOffset() const;

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void BuildRows();
  void Refresh();
  void RefreshCells();
  void RefreshProgress();
  void RefreshHeader();
  void RefreshPurchase();
  void Centre();
  void OnItemClicked(int index, bool isPremium);

  std::vector<BattlePassItemBundleUI> itemsUI_;
  Engine::UI::ScrollView* view_ = nullptr;
  Engine::UI::Node* rowContainer_ = nullptr;
  Look::FittedLabel* timeLeft_ = nullptr;
  Look::FittedLabel* season_ = nullptr;
  Engine::UI::Button* buyButton_ = nullptr;
  Engine::SubscriptionBag subscriptions_;
  Engine::Subscription experienceUpdated_;
  Engine::Subscription balanceUpdated_;
};

}  // namespace Source::Scripts::UI::Windows
