/*
 * Turns a finished battle into the figures of the end panel and pays its coins and experience.
 * OutcomeOfCurrentMatch() gathers the raw numbers, CollectData() computes and pays, and
 * AddTripleReward() can add the advert bonus afterwards. Two flags in the summary object keep that
 * order and let each payment happen once.
 */
#include "progression/BattleSummary.h"

#include <algorithm>
#include <cmath>

#include "catalogue/GameData.h"
#include "match/PropertiesKeys.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "options/GameOptions.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/FDebug.h"
#include "progression/Experience.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::Reward {

int KillRatio(int kills, int deaths) {
  // Integer division drops the fraction: 7 kills and 2 deaths give 3, while 1 kill and 2 deaths
  // give 0.
  if (kills > 0 && deaths > 0) return kills / deaths;
  if (kills > 0) return kills;
  return -deaths;
}

float KillRatioFill(int kills, int deaths) {
  if (deaths <= 0) return 0.0f;
  // The bar stays empty up to a ratio of 0.5 and is full from 1.5: 3 kills and 4 deaths fill 0.25
  // of it.
  return std::clamp(static_cast<float>(kills) / static_cast<float>(deaths) - 0.5f, 0.0f, 1.0f);
}

namespace {
// Round half to even, whatever the floating-point environment says.
long long RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  long long result = static_cast<long long>(floor);
  // A fraction of one half is exact in binary, so the comparison with 0.5 catches real ties; only
  // an odd whole part then moves up.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}
}  // namespace

int BattleExperience(int score, float playedTimeSeconds, bool won, const ScoreRewards& rewards) {
  const long long seconds = RoundHalfEven(std::max(0.0, static_cast<double>(playedTimeSeconds)));
  // Summed in 64 bits so that the clamp below bounds the real total rather than an int that has
  // already overflowed. A negative total becomes 0.
  const long long total = score + seconds * rewards.ScorePerTimePlayed + (won ? rewards.ScoreForWinMatch : 0);
  return static_cast<int>(std::clamp<long long>(total, 0, 1'000'000'000));
}

BattleOutcome OutcomeOfCurrentMatch() {
  const Engine::RoomPlayer& player = Engine::OfflineRoom::LocalPlayer();
  BattleOutcome outcome;
  outcome.kills = zn_Extensions::GetPlayerProperty(player, PropertiesKeys::Kills);
  outcome.deaths = zn_Extensions::GetPlayerProperty(player, PropertiesKeys::Deaths);
  outcome.score = zn_Extensions::GetPlayerProperty(player, PropertiesKeys::Score);
  // Without a manager the defaults stay: no played time and no win.
  if (const zn_GameManager* manager = zn_GameManager::Instance()) {
    outcome.playedTimeSeconds = manager->PlayedTime();
    outcome.isLocalPlayerWinner = manager->isLocalPlayerWinner();
  }
  return outcome;
}

BattleSummary GameFinishSummary::CollectData(const BattleOutcome& outcome) {
  if (collected_) return summary_;  // one battle pays once
  collected_ = true;
  const auto& data = zn_GameData::InstanceOrDefaults();
  summary_.killRatio = KillRatio(outcome.kills, outcome.deaths);
  summary_.hasKillRatioFill = outcome.deaths > 0;
  summary_.killRatioFill = KillRatioFill(outcome.kills, outcome.deaths);
  summary_.experience = BattleExperience(outcome.score, outcome.playedTimeSeconds, outcome.isLocalPlayerWinner,
                                         data.ScoreReward);
  summary_.result = outcome.isLocalPlayerWinner ? MatchResult::Win : MatchResult::Lose;
  // The result is recorded before the reward is requested, since GetRewardOnFinishBattle() is not
  // passed it.
  BattleData::Current().matchResult = summary_.result;

  RewardManager& rewards = RewardManager::Instance();
  summary_.reward = rewards.GetRewardOnFinishBattle();
  summary_.tripleCoins = summary_.reward.count * 3;
  rewards.AddRewardToUser(summary_.reward);
  BattlePass::Experience::Add(summary_.experience);
  Settings::GameOptions::BattleEnd();
  return summary_;
}

bool GameFinishSummary::AddTripleReward() {
  if (!collected_ || tripled_) {
    FDebug::LogWarning("[zn_GameFinish::OnTripleRewardClicked] the coins of this battle cannot be tripled now");
    return false;
  }
  tripled_ = true;
  // CollectData() has already paid the coins once, so twice more makes the triple: 50 paid, 100
  // added here, 150 in tripleCoins.
  RewardManager::Instance().AddRewardToUser(ItemType::Coins, 0, summary_.reward.count * 2);
  return true;
}

}  // namespace Source::Scripts::Reward
