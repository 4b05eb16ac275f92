#pragma once
// What the end-of-battle panel shows and pays: the kill ratio, the battle's experience, the match
// result and the coins, with the offer to triple the coins for a watched advert. The panel (in the
// battle scene) reads the player's kills, deaths, score and played time and shows the result.
#include "catalogue/CatalogueTypes.h"
#include "match/BattleData.h"

struct ScoreRewards;

namespace Source::Scripts::Reward {

// kills / deaths (integer division) when both are positive, the kills when there are no deaths,
// minus the deaths when there are no kills.
int KillRatio(int kills, int deaths);
// Fill of the ratio bar, kills / deaths - 0.5 kept inside 0..1; 0 without deaths (the bar is not
// filled then).
float KillRatioFill(int kills, int deaths);
// score + round(playedTime) * ScorePerTimePlayed + ScoreForWinMatch when won; halves of a second
// round to the even neighbour (6.5 s count as 6, 7.5 s as 8).
int BattleExperience(int score, float playedTimeSeconds, bool won, const ScoreRewards& rewards);

struct BattleOutcome {
  int kills = 0;
  int deaths = 0;
  int score = 0;
  float playedTimeSeconds = 0;
  bool isLocalPlayerWinner = false;
};

struct BattleSummary {
  int killRatio = 0;
  bool hasKillRatioFill = false;  // at least one death
  float killRatioFill = 0;
  int experience = 0;
  MatchResult result = MatchResult::None;
  RewardItem reward;       // the coins of this battle
  int tripleCoins = 0;     // what the player ends with after the advert
};

// The finished battle as the match recorded it: the local player's kills, deaths and score (the
// room's player properties), the played time and whether the player won (the registered mode
// logic's verdict; false without a match).
BattleOutcome OutcomeOfCurrentMatch();

// The summary of one finished battle: the panel runs CollectData once when the match ends, and so
// does the simulator (no screen needed): the save then holds the coins, the experience and one
// more finished battle.
class GameFinishSummary {
 public:
  // Sets the battle's result, grants the coins (their pop-up only shows in the main menu), adds
  // the experience to the battle pass and counts the battle as finished.
  BattleSummary CollectData(const BattleOutcome& outcome);
  // After the tripling advert was watched: adds twice the battle's coins, once per battle.
  bool AddTripleReward();
  const BattleSummary& Summary() const { return summary_; }

 private:
  BattleSummary summary_;
  bool collected_ = false;
  bool tripled_ = false;
};

}  // namespace Source::Scripts::Reward
