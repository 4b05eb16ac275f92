/*
 * Checks how rewards reach the player, how their pop-ups follow one another, and how a finished
 * battle turns into coins and experience. A parts reward is first cut to what the weapon can still
 * take, the surplus is paid in coins, and the list of what was really granted comes back to the
 * caller. Pop-ups wait for the one on top to be closed and need frames to move on. The battle
 * tests set the shared BattleData before asking for a reward, and GameFinishSummary writes the
 * match result into it.
 */
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "match/BattleData.h"
#include "platform/core/Log.h"
#include "progression/BattleSummary.h"
#include "progression/Experience.h"
#include "progression/ProgressionFixture.h"

namespace {

using Source::Scripts::BattlePass::Experience;
using Source::Scripts::Inventory::Currency;
using Source::Scripts::Inventory::InventoryItem;
using Source::Scripts::Inventory::InventorySystem;
using namespace Source::Scripts::Reward;

class RewardTest : public Testing::ProgressionFixture {
 protected:
  static int Parts(int id) {
    InventoryItem* item = nullptr;
    InventorySystem::Instance().TryGetItem(id, item);
    // A null item counts as 0 parts.
    return item ? item->currentPartsCount : 0;
  }
  // Weapon 2 owned at its third level: 35 parts usable, 25 already collected, room for 10.
  static void WeaponWithRoomForTen() {
    auto& inventory = InventorySystem::Instance();
    inventory.AddWeapon(2);
    // 30 is exactly the price of both upgrades, 10 and 20, so the 25 parts added last are the only
    // ones left.
    inventory.AddWeaponParts(2, 30);
    inventory.UpgradeWeapon(2);  // -10
    inventory.UpgradeWeapon(2);  // -20 -> 0 parts at tier 3
    inventory.AddWeaponParts(2, 25);
  }
};

TEST_F(RewardTest, SurplusPartsBecomeCoinsAndEachRewardGetsItsPopup) {
  WeaponWithRoomForTen();
  const int coins = Currency::Balance();
  // One reward goes in and two come out: the parts cut down to the 10 that fit, then a coins entry
  // for the rest.
  const auto granted = RewardManager::Instance().AddRewardsToUser(true, {{ItemType::WeaponPart, 2, 30}});

  ASSERT_EQ(granted.size(), 2u);
  EXPECT_EQ(granted[0], (RewardItem{ItemType::WeaponPart, 2, 10}));
  EXPECT_EQ(granted[1], (RewardItem{ItemType::Coins, 0, 100}));  // 20 parts x 5 coins
  EXPECT_EQ(Parts(2), 35);
  EXPECT_EQ(Currency::Balance(), coins + 100);

  // One pop-up at a time: the coins wait until the parts pop-up is closed.
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_EQ(popups_->shown[0].Icon, granted[0]);
  EXPECT_EQ(popups_->shown[0].Count, 10);
  // Frames alone must not bring up the second pop-up while the first is still open.
  Frames(3);
  EXPECT_EQ(popups_->shown.size(), 1u);
  popups_->Close();
  Frames(2);
  ASSERT_EQ(popups_->shown.size(), 2u);
  EXPECT_EQ(popups_->shown[1].Icon, granted[1]);
  EXPECT_EQ(popups_->shown[1].Count, 100);
}

// The room has to be worked out again after the first reward. With room for 10, the first 8 fit,
// then 2 of the next 8, and the 6 left over pay 6 x 5 = 30 coins. The coins entry follows both
// parts entries, and passing false keeps pop-ups away.
TEST_F(RewardTest, TwoPartsRewardsForOneWeaponShareItsCap) {
  WeaponWithRoomForTen();
  const auto granted =
      RewardManager::Instance().AddRewardsToUser(false, {{ItemType::WeaponPart, 2, 8}, {ItemType::WeaponPart, 2, 8}});
  EXPECT_EQ(Parts(2), 35);
  ASSERT_EQ(granted.size(), 3u);
  EXPECT_EQ(granted[1], (RewardItem{ItemType::WeaponPart, 2, 2}));
  EXPECT_EQ(granted[2], (RewardItem{ItemType::Coins, 0, 30}));
  EXPECT_TRUE(popups_->shown.empty());
}

TEST_F(RewardTest, PartsOfAWeaponAtItsLastLevelAllBecomeCoins) {
  InventorySystem::Instance().AddWeapon(2);
  InventorySystem::Instance().UpgradeWeaponToMax(2);
  RewardItem parts{ItemType::WeaponPart, 2, 4};
  // The argument is changed in place: its count drops to 0 and the return value holds the coins, 4
  // x 5 = 20. For a reward that is not weapon parts, the returned coins entry has a count of 0.
  const RewardItem coins = RewardManager::Instance().RecalculateRewardIfNeed(parts);
  EXPECT_EQ(parts.count, 0);
  EXPECT_EQ(coins, (RewardItem{ItemType::Coins, 0, 20}));
  RewardItem armour{ItemType::Armor, 0, 4};
  EXPECT_EQ(RewardManager::Instance().RecalculateRewardIfNeed(armour), (RewardItem{ItemType::Coins, 0, 0}));
}

TEST_F(RewardTest, RewardKinds) {
  struct Case {
    RewardItem item;
    int coins, armour, grenades;
    bool owns6;
  };
  // The numbers are totals after the reward, starting from 1000 coins, 4 armour and 2 grenades.
  // The two types made by a cast, 5 and 6, leave all of them unchanged.
  for (const Case& c : {Case{{ItemType::Coins, 0, 70}, 1070, 4, 2, false}, Case{{ItemType::Grenade, 0, 3}, 1000, 4, 5, false},
                        Case{{ItemType::Armor, 0, 2}, 1000, 6, 2, false}, Case{{ItemType::Weapon, 6, 1}, 1000, 4, 2, true},
                        Case{{static_cast<ItemType>(5), 6, 9}, 1000, 4, 2, false},
                        Case{{static_cast<ItemType>(6), 6, 9}, 1000, 4, 2, false}}) {
    SCOPED_TRACE(static_cast<int>(c.item.type));
    // Without a new start for each case, the totals would add up from one case to the next.
    FreshStart();
    AddToUser(c.item);
    EXPECT_EQ(Currency::Balance(), c.coins);
    EXPECT_EQ(InventorySystem::Instance().ArmorItemsCount(), c.armour);
    EXPECT_EQ(InventorySystem::Instance().GrenadesCount(), c.grenades);
    InventoryItem* item = nullptr;
    EXPECT_EQ(InventorySystem::Instance().TryGetItem(6, item), c.owns6);
  }
  EXPECT_EQ(GetName({ItemType::WeaponPart, 6, 3}), "Weapon_6");
  EXPECT_EQ(GetName({ItemType::Weapon, 3, 1}), "Weapon_3");
  EXPECT_EQ(GetName({ItemType::Grenade, 0, 3}), "Armor");
}

// Outside the main menu only the pop-ups are dropped; the reward itself is still granted, 1000 + 5
// coins.
TEST_F(RewardTest, PopupsOnlyInTheMainMenu) {
  EnterScene("Town");
  RewardManager::Instance().AddRewardsToUser(true, {{ItemType::Coins, 0, 5}, {ItemType::Armor, 0, 1}});
  Frames(2);
  EXPECT_TRUE(popups_->shown.empty());
  EXPECT_EQ(Currency::Balance(), 1005);
}

TEST_F(RewardTest, SequenceRunsItsActionWhenTheLastPopupCloses) {
  int clicks = 0;
  // The first pop-up appears at once, without a frame, while the second and the final action each
  // come in the frame after a close. The action holds clicks by reference, so clicks must outlive
  // the sequence.
  auto handle = RewardManager::Instance().ShowingRewards([&] { ++clicks; }, "Well done",
                                                         {{ItemType::Coins, 0, 5}, {ItemType::Armor, 0, 1}});
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_EQ(popups_->shown[0].Message, "Well done");
  popups_->Close();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  ASSERT_EQ(popups_->shown.size(), 2u);
  EXPECT_EQ(popups_->shown[1].Message, "Well done");
  popups_->Close();
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RewardTest, RewardOfAFinishedBattle) {
  struct Case {
    GameMode mode;
    int mission;
    MatchResult result;
    int coins;
  };
  // In MS the coins come from the mission's entry whatever the result, so the lost mission 1 still
  // gives 700, and mission 7, past the end of the list, gives 0. The other modes pay 300 for a win
  // and 100 otherwise, with None treated like a loss.
  for (const Case& c : {Case{GameMode::MS, 1, MatchResult::Lose, 700}, Case{GameMode::MS, 0, MatchResult::Win, 400},
                        Case{GameMode::FFA, -1, MatchResult::Win, 300}, Case{GameMode::TDM, -1, MatchResult::Lose, 100},
                        Case{GameMode::TDM, -1, MatchResult::None, 100}, Case{GameMode::MS, 7, MatchResult::Win, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.mission);
    BattleData& battle = BattleData::Current();
    battle.currentGameMode = c.mode;
    battle.currentMissionNumber = c.mission;
    battle.matchResult = c.result;
    EXPECT_EQ(RewardManager::Instance().GetRewardOnFinishBattle(), (RewardItem{ItemType::Coins, 0, c.coins}));
  }
}

// ---- End of a battle ----------------------------------------------------------------------------

TEST_F(RewardTest, KillRatio) {
  struct Case {
    int kills, deaths, ratio;
    float fill;
  };
  // The ratio is a whole-number division, 7 / 2 = 3. Without deaths it is the number of kills, and
  // without kills it is minus the deaths. The fill works on the exact ratio: 3 to 4 has ratio 0
  // but fills 0.25. With no deaths the fill is 0.
  for (const Case& c : {Case{7, 2, 3, 1.0f}, Case{3, 4, 0, 0.25f}, Case{5, 0, 5, 0.0f}, Case{0, 3, -3, 0.0f},
                        Case{0, 0, 0, 0.0f}, Case{4, 4, 1, 0.5f}}) {
    SCOPED_TRACE(c.kills * 100 + c.deaths);
    EXPECT_EQ(KillRatio(c.kills, c.deaths), c.ratio);
    EXPECT_FLOAT_EQ(KillRatioFill(c.kills, c.deaths), c.fill);
  }
}

TEST_F(RewardTest, BattleExperience) {
  ScoreRewards rewards;  // 3 per second, 100 for a win
  struct Case {
    int score;
    float seconds;
    bool won;
    int experience;
  };
  // Experience is the score, plus 3 for each rounded second, plus 100 for a win: 300 + 7 x 3 + 100
  // = 421. Halves round to the even number, so 6.5 seconds count as 6 and give 18, 7.5 count as 8
  // and give 24, and 0.5 counts as 0.
  for (const Case& c : {Case{300, 7.0f, true, 421}, Case{300, 300.0f, true, 1300}, Case{300, 7.0f, false, 321},
                        Case{0, 6.5f, false, 18}, Case{0, 7.5f, false, 24}, Case{0, 6.51f, false, 21},
                        Case{0, 0.5f, false, 0}, Case{0, 1.5f, false, 6}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(BattleExperience(c.score, c.seconds, c.won, rewards), c.experience);
  }
}

TEST_F(RewardTest, CollectDataPaysTheBattleOnceAndTriplesOnce) {
  EnterScene("Town");
  BattleData::Current().currentGameMode = GameMode::FFA;
  GameFinishSummary finish;
  // The values are kills, deaths, score, seconds and whether the match was won.
  const BattleSummary summary = finish.CollectData({8, 2, 300, 7.0f, true});
  EXPECT_EQ(summary.killRatio, 4);
  EXPECT_TRUE(summary.hasKillRatioFill);
  EXPECT_EQ(summary.experience, 421);
  EXPECT_EQ(summary.result, MatchResult::Win);
  EXPECT_EQ(BattleData::Current().matchResult, MatchResult::Win);
  EXPECT_EQ(summary.reward, (RewardItem{ItemType::Coins, 0, 300}));
  EXPECT_EQ(summary.tripleCoins, 900);
  EXPECT_EQ(Currency::Balance(), 1300);
  EXPECT_EQ(Experience::Points(), 421);
  EXPECT_EQ(GetInt("Exp"), 421);

  finish.CollectData({8, 2, 300, 7.0f, true});  // the panel asked twice
  EXPECT_EQ(Currency::Balance(), 1300);
  EXPECT_EQ(Experience::Points(), 421);

  // The single reward of 300 is already paid, so tripling adds the missing 600 and takes the
  // balance from 1300 to 1900. A second call returns false and pays nothing.
  EXPECT_TRUE(finish.AddTripleReward());
  EXPECT_FALSE(finish.AddTripleReward());
  EXPECT_EQ(Currency::Balance(), 1900);
  EXPECT_TRUE(popups_->shown.empty());
}

TEST_F(RewardTest, LostBattleIsRecordedAsLost) {
  BattleData::Current().currentGameMode = GameMode::TDM;
  GameFinishSummary finish;
  // 60.4 seconds round to 60 and give 180 experience, with nothing for score or victory. The
  // result Lose comes from the false flag, as the test sets no match result itself.
  const BattleSummary summary = finish.CollectData({0, 3, 0, 60.4f, false});
  EXPECT_EQ(summary.result, MatchResult::Lose);
  EXPECT_EQ(summary.killRatio, -3);
  EXPECT_EQ(summary.experience, 180);
  EXPECT_EQ(summary.reward.count, 100);
}

}  // namespace
