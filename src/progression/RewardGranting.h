#pragma once
// The one path by which every gift reaches the player: a list of rewards becomes coins, weapons,
// parts, armour or grenades; parts that no longer fit their weapon become coins; in the main menu
// one pop-up per reward follows, each waiting until the player closed the one before.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueTypes.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Reward {

// Hands one reward to the inventory or the coin balance. The reserved kinds grant nothing.
void AddToUser(const RewardItem& item);
// The catalogue name of the weapon for weapons and parts; "Armor" for every other kind.
std::string GetName(const RewardItem& item);

// What one reward pop-up shows. `Icon` names the picture: the weapon's for weapons and parts, the
// kind's otherwise. The count line is hidden when `Count` is 0; the message line when it is empty.
struct RewardPopupSettings {
  RewardItem Icon;
  int Count = 0;
  std::function<void()> YesClick;  // run when the pop-up closes
  std::string Message;
};

// The window manager's side of the pop-ups.
class IRewardPopupPresenter {
 public:
  virtual ~IRewardPopupPresenter() = default;
  virtual void Show(const RewardPopupSettings& settings) = 0;
  // True while the window on top of the window stack is a reward pop-up.
  virtual bool IsRewardPopupOnTop() const = 0;
};

class RewardManager {
 public:
  // The only scene in which reward pop-ups are shown.
  static constexpr std::string_view PopupScene = "MainMenu";

  static RewardManager& Instance();

  // The window manager installs its presenter; without one nothing is shown.
  void SetPopupPresenter(std::shared_ptr<IRewardPopupPresenter> presenter) { presenter_ = std::move(presenter); }

  void AddRewardToUser(const RewardItem& item) { AddRewardsToUser(true, {item}); }
  void AddRewardToUser(ItemType type, int id, int count) { AddRewardToUser(RewardItem{type, id, count}); }
  // Grants every reward in order, surplus parts turned into coins appended at the end; then, when
  // `needShow`, the pop-up sequence over the whole (longer) list. Returns that list.
  std::vector<RewardItem> AddRewardsToUser(bool needShow, std::vector<RewardItem> rewardItems);
  // For a parts reward that would pass the weapon's cap: keeps only the parts that fit in `item` and
  // returns the surplus as coins; otherwise (and for other kinds) a coins reward of 0.
  RewardItem RecalculateRewardIfNeed(RewardItem& item) const;
  // Starts the pop-up sequence on the shared routine host. `yesClick` runs when the last pop-up of the
  // sequence closes; `message` is shown on every pop-up.
  Engine::RoutineHandle ShowingRewards(std::function<void()> yesClick, std::string message,
                                       std::vector<RewardItem> rewards);
  // The coins a finished battle pays: the mission's reward in a mission, else the win or the loss payout.
  RewardItem GetRewardOnFinishBattle() const;

 private:
  static Engine::Routine PopupSequence(std::shared_ptr<IRewardPopupPresenter> presenter,
                                       std::function<void()> yesClick, std::string message,
                                       std::vector<RewardItem> rewards);

  std::shared_ptr<IRewardPopupPresenter> presenter_;
};

}  // namespace Source::Scripts::Reward
