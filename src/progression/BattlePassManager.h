#pragma once
// The monthly battle pass: the season of this month, how far the season's experience reaches, and
// which levels were claimed on each track. A new calendar month starts the next season of the
// cycle with no experience and no claimed marks; the change is detected when the manager loads
// (once per run), so a run that crosses the turn of a month keeps its season.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BattlePassItems.h"
#include "platform/core/Event.h"

namespace Source::Scripts::BattlePass {

// The claimed levels of one track ("Common" or "Premium") in one season, kept sorted, no
// duplicates, stored as "0;1;4;".
class BattlePassRewardHandler {
 public:
  // Reads the stored list at once. Entries that do not read as numbers are skipped (and logged);
  // the stored text stays as it is until the next claim rewrites it.
  BattlePassRewardHandler(std::string typePrefix, int seasonNumber);

  bool IsReceived(int index) const;
  void SaveReceivedItem(int rewardIndex);
  // Deletes the stored list of `seasonNumber` on this handler's track.
  void ClearSavedItems(int seasonNumber) const;
  const std::vector<int>& ReceivedItemIndexes() const { return receivedItemIndexes_; }

  static std::string Key(std::string_view typePrefix, int seasonNumber);

 private:
  std::string typePrefix_;
  int seasonNumber_;
  std::vector<int> receivedItemIndexes_;
};

class BattlePassManager {
 public:
  static constexpr std::string_view MonthBattlePassStartKey = "MonthBattlePassStart";
  static constexpr std::string_view SavedSeasonNumberKey = "SavedSeasonNumber";
  static constexpr std::string_view CommonPrefix = "Common";
  static constexpr std::string_view PremiumPrefix = "Premium";

  // Created and loaded on first use.
  static BattlePassManager& Instance();

  int SeasonNumber() const { return seasonNumber_; }
  int PreviousSeasonNumber() const { return previousSeasonNumber_; }
  // Index of the last fully reached level; -1 when none.
  int LastAvailableIndex() const { return lastAvailableIndex_; }
  // Experience gathered toward the next level (the last level's full need when all are reached).
  float ExperienceDivisionReminder() const { return experienceDivisionReminder_; }

  // The levels of the current season.
  const std::vector<BattlePassItem>& Items() const;
  bool CanGet(int index, bool /*isPremium: both tracks open alike*/) const { return index >= 0 && lastAvailableIndex_ >= index; }
  bool IsReceived(int index, bool isPremium) const { return GetRewardHandler(isPremium).IsReceived(index); }
  // Grants the level's reward of the chosen track (with its pop-up), marks it claimed and reports it.
  // A level not reached yet, already claimed, or outside the season grants nothing (false, logged).
  bool AddRewardToUser(int rewardIndex, bool isPremium);
  const BattlePassRewardHandler& GetRewardHandler(bool isPremium) const {
    return isPremium ? *premiumRewardHandler_ : *commonRewardHandler_;
  }

  void Load();

 private:
  void Recalculate();

  float experienceDivisionReminder_ = 0;
  int lastAvailableIndex_ = -1;
  int seasonNumber_ = 1;
  int previousSeasonNumber_ = 1;
  std::unique_ptr<BattlePassRewardHandler> commonRewardHandler_;
  std::unique_ptr<BattlePassRewardHandler> premiumRewardHandler_;
  int startMonth_ = 1;
  int savedSeasonNumber_ = 1;
  Engine::Subscription experienceUpdated_;
};

// Where `points` reach in `levels`: the last fully reached level (-1 for none) and the experience
// gathered inside the next one (the last level's need when all are reached).
struct PassProgress {
  int lastAvailableIndex = -1;
  int reminder = 0;
};
PassProgress ComputePassProgress(const std::vector<BattlePassItem>& levels, int points);

}  // namespace Source::Scripts::BattlePass
