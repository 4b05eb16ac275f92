/*
 * Finds the season that the calendar month falls in, keeps the claimed levels of each track in the
 * data store and turns experience into reached levels. Instance() loads on first use: Load()
 * settles the season, clears old progress when the season has changed, and only then builds the
 * two claim handlers and computes the progress. From then on an experience update recomputes the
 * progress, and AddRewardToUser() checks a claim against it before granting.
 */
#include "progression/BattlePassManager.h"

#include <algorithm>

#include "analytics/AnalyticEventManager.h"
#include "inventory/RecordText.h"
#include "persistence/DataStorage.h"
#include "persistence/StoreKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "progression/Experience.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::BattlePass {

namespace RecordText = Inventory::RecordText;

namespace {

Engine::StaticState<BattlePassManager> g_manager("BattlePassManager");

DataStorage::DataStorage& Store() { return DataStorage::DataStorage::Instance(); }

// Modulo with the floor rule: never negative for a positive divisor.
int FloorMod(int value, int divisor) {
  // The C++ remainder takes the sign of the dividend: -9 % 12 is -9, which the next line turns
  // into 3.
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

}  // namespace

// ---- Claimed marks ------------------------------------------------------------------------------

std::string BattlePassRewardHandler::Key(std::string_view typePrefix, int seasonNumber) {
  return Tavrin::StoreKeys::ReceivedItems(typePrefix, seasonNumber);
}

BattlePassRewardHandler::BattlePassRewardHandler(std::string typePrefix, int seasonNumber)
    : typePrefix_(std::move(typePrefix)), seasonNumber_(seasonNumber) {
  const std::string key = Key(typePrefix_, seasonNumber_);
  const std::string stored = Store().GetString(key);
  for (std::string_view part : RecordText::Split(stored)) {
    // The saved text ends with a separator, so an empty part is no damage and is passed over
    // without a log line.
    if (part.empty()) continue;
    const auto index = RecordText::ParseInt(part);
    if (!index) {
      FDebug::LogError("[BattlePassRewardHandler] cannot read '{0}' in {1} '{2}'; skipped", part, key, stored);
      continue;
    }
    receivedItemIndexes_.push_back(*index);
  }
  // The sort has to come first: unique() only drops equal neighbours, and the binary search in
  // IsReceived() needs ascending order.
  std::sort(receivedItemIndexes_.begin(), receivedItemIndexes_.end());
  receivedItemIndexes_.erase(std::unique(receivedItemIndexes_.begin(), receivedItemIndexes_.end()),
                             receivedItemIndexes_.end());
}

bool BattlePassRewardHandler::IsReceived(int index) const {
  return std::binary_search(receivedItemIndexes_.begin(), receivedItemIndexes_.end(), index);
}

void BattlePassRewardHandler::SaveReceivedItem(int rewardIndex) {
  if (IsReceived(rewardIndex)) return;
  // Inserting at the sorted place keeps the list ready for binary search, and the check above
  // keeps duplicates out. The whole list is then written again: claiming 1 when 0 and 4 are held
  // stores "0;1;4;".
  receivedItemIndexes_.insert(std::upper_bound(receivedItemIndexes_.begin(), receivedItemIndexes_.end(), rewardIndex),
                              rewardIndex);
  std::string text;
  for (int index : receivedItemIndexes_) text += Engine::Format("{0};", index);
  Store().Save(Key(typePrefix_, seasonNumber_), text);
}

void BattlePassRewardHandler::ClearSavedItems(int seasonNumber) const { Store().DeleteKey(Key(typePrefix_, seasonNumber)); }

// ---- Progress -----------------------------------------------------------------------------------

PassProgress ComputePassProgress(const std::vector<BattlePassItem>& levels, int points) {
  PassProgress progress;
  if (levels.empty()) return progress;
  int reached = 0;  // experience of the levels 0..i-1
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // With needs of 100, 200 and 300 and 250 points, level 0 fits, but level 1 would take 300 in
    // total, so the result is index 0 with 150 gathered. A total that is met exactly counts as
    // reached: 100 points give index 0 and 0 gathered.
    if (reached + levels[i].exp > points) {
      progress.lastAvailableIndex = static_cast<int>(i) - 1;
      progress.reminder = points - reached;
      return progress;
    }
    reached += levels[i].exp;
  }
  progress.lastAvailableIndex = static_cast<int>(levels.size()) - 1;
  // Points beyond the last level are left out, so the reminder never exceeds that level's need
  // here.
  progress.reminder = levels.back().exp;
  return progress;
}

// ---- Manager ------------------------------------------------------------------------------------

BattlePassManager& BattlePassManager::Instance() {
  // Asked before the dereference below, which creates the manager on first use; asked after it,
  // the manager would already exist and Load() would not run.
  const bool fresh = !g_manager.Exists();
  BattlePassManager& manager = *g_manager;
  if (fresh) manager.Load();
  return manager;
}

void BattlePassManager::Load() {
  auto& store = Store();
  const int loadedSeasons = BattlePassItems::Instance().SeasonsCount();
  // At least 1, because the season arithmetic below divides by it.
  const int seasons = std::max(loadedSeasons, 1);
  const int month = Engine::Clock::Now().Month();

  // The first run stores its own month as the start, which makes that month season 1.
  startMonth_ = store.HasKey(MonthBattlePassStartKey) ? store.GetInt(MonthBattlePassStartKey, month) : month;
  store.Save(MonthBattlePassStartKey, startMonth_);
  savedSeasonNumber_ = store.GetInt(SavedSeasonNumberKey, 1);

  // Month and season numbers count from 1, so they are shifted to 0 for the modulo and back. With
  // start month 11, month 2 and three seasons: -9 wraps to 3 months, season 1, and the previous
  // season wraps to 3.
  const int monthsAfterStart = FloorMod(month - startMonth_, 12);
  seasonNumber_ = FloorMod(monthsAfterStart, seasons) + 1;
  previousSeasonNumber_ = FloorMod(seasonNumber_ - 2, seasons) + 1;

  if (loadedSeasons == 0) {
    // Without the season catalogue every month looks like season 1: the stored season, experience
    // and claims stay as they are until a run that has the seasons again.
    FDebug::LogError("[BattlePassManager::Load] there are no battle-pass seasons; the stored season {0} is kept",
                     savedSeasonNumber_);
  } else if (savedSeasonNumber_ != seasonNumber_) {
    // A new month: the season starts with no experience and no claimed marks. The marks of the new
    // season are cleared too (not only those of the season two before): a player who skipped a
    // month, or a cycle of fewer than three seasons, would otherwise find old claims in place.
    const int twoBefore = FloorMod(previousSeasonNumber_ - 2, seasons) + 1;
    for (std::string_view track : {CommonPrefix, PremiumPrefix}) {
      // In the same example this is season 2. In a cycle of two or more seasons the marks of the
      // previous season are left in the store.
      store.DeleteKey(BattlePassRewardHandler::Key(track, twoBefore));
      store.DeleteKey(BattlePassRewardHandler::Key(track, seasonNumber_));
    }
    Experience::Reset();  // its save also makes the deletions durable
    // Saved after the clearing: a run that ends before this point still finds the old number at
    // the next load and clears again.
    store.Save(SavedSeasonNumberKey, seasonNumber_);
    savedSeasonNumber_ = seasonNumber_;
  }
  // A handler reads its stored list when constructed, so both are built after the deletions; built
  // earlier they would still hold the old claims.
  commonRewardHandler_ = std::make_unique<BattlePassRewardHandler>(std::string(CommonPrefix), seasonNumber_);
  premiumRewardHandler_ = std::make_unique<BattlePassRewardHandler>(std::string(PremiumPrefix), seasonNumber_);

  // The subscription below only brings later changes, so the first result is computed here. It
  // reads the current season's levels and therefore needs seasonNumber_ settled.
  Recalculate();
  experienceUpdated_ = Experience::Updated().Subscribe([this] { Recalculate(); });
}

const std::vector<BattlePassItem>& BattlePassManager::Items() const {
  return BattlePassItems::Instance().GetSeasonItems(seasonNumber_);
}

void BattlePassManager::Recalculate() {
  const PassProgress progress = ComputePassProgress(Items(), Experience::Points());
  lastAvailableIndex_ = progress.lastAvailableIndex;
  experienceDivisionReminder_ = static_cast<float>(progress.reminder);
}

bool BattlePassManager::AddRewardToUser(int rewardIndex, bool isPremium) {
  const auto& items = Items();
  // The range check guards the indexing below, and an empty season refuses every index.
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(items.size()) || !CanGet(rewardIndex, isPremium) ||
      IsReceived(rewardIndex, isPremium)) {
    FDebug::LogWarning("[BattlePassManager::AddRewardToUser] level {0} of the {1} track cannot be claimed now",
                       rewardIndex, isPremium ? PremiumPrefix : CommonPrefix);
    return false;
  }
  const BattlePassItem& level = items[static_cast<std::size_t>(rewardIndex)];
  const RewardItem reward = isPremium ? level.premium : level.common;
  // The grant comes before the mark, so a level is not marked as claimed unless the grant has
  // returned.
  Reward::RewardManager::Instance().AddRewardToUser(reward);
  (isPremium ? *premiumRewardHandler_ : *commonRewardHandler_).SaveReceivedItem(rewardIndex);
  Tavrin::Analytics::AnalyticEventManager::Send_BattlePassReward(seasonNumber_, reward.type, rewardIndex);
  return true;
}

}  // namespace Source::Scripts::BattlePass
