/*
 * Turns reward records into changes of the player's coins and inventory, then shows them as a
 * chain of pop-ups. AddRewardsToUser drives this: it trims weapon parts through
 * RecalculateRewardIfNeed, hands each item to AddToUser and passes the final list to
 * ShowingRewards. That starts the PopupSequence coroutine, so the rewards are already granted
 * whether or not a pop-up appears. GetRewardOnFinishBattle only works out a battle's payout and
 * grants nothing itself.
 */
#include "progression/RewardGranting.h"

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "framework/RoutineContainer.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "match/BattleData.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Scenes.h"

namespace Source::Scripts::Reward {

using Inventory::Currency;
using Inventory::InventorySystem;

namespace {
Engine::StaticState<RewardManager> g_manager("RewardManager");
}

void AddToUser(const RewardItem& item) {
  switch (item.type) {
    case ItemType::Coins:
      Currency::AddCurrency(item.count);
      break;
    case ItemType::WeaponPart:
    case ItemType::Weapon:
    case ItemType::Armor:
    case ItemType::MGL:
    case ItemType::Grenade:
      InventorySystem::Instance().AddItem(item.type, item.id, item.count);
      break;
    default:
      break;  // reserved kinds
  }
}

std::string GetName(const RewardItem& item) {
  if (item.type == ItemType::WeaponPart || item.type == ItemType::Weapon) return WeaponData::GetWeapon(item.id).Name;
  return "Armor";
}

RewardManager& RewardManager::Instance() { return *g_manager; }

RewardItem RewardManager::RecalculateRewardIfNeed(RewardItem& item) const {
  RewardItem coins{ItemType::Coins, 0, 0};
  if (item.type != ItemType::WeaponPart) return coins;
  int surplus = 0;
  // Changes `item` in place as well as returning coins. With 10 parts, a surplus of 4 and 5 coins
  // per part, the item keeps 6 parts and 20 coins come back.
  if (InventorySystem::Instance().IsMaxWeaponPartsBecame(item.id, item.count, surplus) && surplus > 0) {
    const int perPart = zn_GameData::InstanceOrDefaults().CoinsForWeaponParts;
    item.count -= surplus;
    coins.count = surplus * perPart;
  }
  return coins;
}

std::vector<RewardItem> RewardManager::AddRewardsToUser(bool needShow, std::vector<RewardItem> rewardItems) {
  // Each parts reward is measured against the record as the rewards before it left it, so two
  // rewards of parts for one weapon cannot pass its cap together.
  const std::size_t given = rewardItems.size();
  // The bound is the original count, because the list grows inside the loop; the coins appended
  // here are granted by the second loop and would otherwise be paid twice. Items are reached by
  // index since push_back may move them.
  for (std::size_t i = 0; i < given; ++i) {
    if (rewardItems[i].type == ItemType::WeaponPart) {
      const RewardItem coins = RecalculateRewardIfNeed(rewardItems[i]);
      if (coins.count > 0) rewardItems.push_back(coins);
    }
    AddToUser(rewardItems[i]);
  }
  for (std::size_t i = given; i < rewardItems.size(); ++i) AddToUser(rewardItems[i]);
  if (needShow) ShowingRewards({}, {}, rewardItems);
  return rewardItems;
}

Engine::RoutineHandle RewardManager::ShowingRewards(std::function<void()> yesClick, std::string message,
                                                    std::vector<RewardItem> rewards) {
  return RoutineContainer::Start(PopupSequence(presenter_, std::move(yesClick), std::move(message), std::move(rewards)));
}

// The parameters are taken by value so that the coroutine frame owns them; references to the
// caller's objects could dangle once the sequence is suspended.
Engine::Routine RewardManager::PopupSequence(std::shared_ptr<IRewardPopupPresenter> presenter,
                                             std::function<void()> yesClick, std::string message,
                                             std::vector<RewardItem> rewards) {
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Checked again for each reward, because the scene may change while the sequence waits for the
    // player to close a pop-up.
    if (!presenter || Engine::SceneManager::ActiveSceneName() != PopupScene) continue;
    const bool last = i + 1 == rewards.size();
    presenter->Show(RewardPopupSettings{rewards[i], rewards[i].count, last ? yesClick : std::function<void()>{}, message});
    // A plain pointer in the predicate: the frame keeps the presenter alive (see Routine.h).
    IRewardPopupPresenter* shown = presenter.get();
    // Holds the loop until this pop-up is gone, so the next one does not open over it.
    co_await Engine::WaitWhile([shown] { return shown->IsRewardPopupOnTop(); });
  }
}

RewardItem RewardManager::GetRewardOnFinishBattle() const {
  const auto& data = zn_GameData::InstanceOrDefaults();
  const BattleData& battle = BattleData::Current();
  RewardItem reward{ItemType::Coins, 0, 0};
  if (battle.currentGameMode == GameMode::MS) {
    const int mission = battle.currentMissionNumber;
    if (mission >= 0 && mission < static_cast<int>(data.MissionsData.size())) {
      // A mission number outside the game data is logged and leaves the reward at 0 coins.
      reward.count = data.MissionsData[static_cast<std::size_t>(mission)].Reward;
    } else {
      FDebug::LogError("[RewardManager::GetRewardOnFinishBattle] mission {0} is not in the game data", mission);
    }
  } else {
    reward.count = battle.matchResult == MatchResult::Win ? data.CoinsAfterMultiplayerWin : data.CoinsAfterMultiplayerLose;
  }
  return reward;
}

}  // namespace Source::Scripts::Reward
