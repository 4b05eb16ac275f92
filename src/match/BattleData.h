#pragma once
// The battle chosen in the menu and its result, kept across the scene change into the battle and
// back. Process state: a simulated restart sets it back to a free-for-all with no result.
#include <functional>
#include <string_view>
#include <utility>

#include "catalogue/GameMode.h"
#include "platform/core/EnumNames.h"

enum class MatchResult : int { None = 0, Win = 1, Lose = 2, Draw = 3 };

template <>
struct Engine::EnumMembers<MatchResult> {
  static constexpr std::pair<MatchResult, std::string_view> list[] = {
      {MatchResult::None, "None"}, {MatchResult::Win, "Win"}, {MatchResult::Lose, "Lose"}, {MatchResult::Draw, "Draw"}};
};

struct BattleData {
  // Shows the interstitial that comes before a battle and calls `load` once it is done (or was not
  // shown). The advert side installs one; without it the battle loads at once.
  using BeforeBattleAdvert = std::function<void(std::function<void()> load)>;

  int currentMissionNumber = 0;  // -1 for battles that are not missions
  GameMode currentGameMode = GameMode::FFA;
  int currentMapIndex = 0;
  MatchResult matchResult = MatchResult::None;
  bool isValiantMode = false;

  // The one record of this run.
  static BattleData& Current();

  // The menus start a battle: the choice is stored, the result cleared, and the map's scene loads
  // after the interstitial (team and free-for-all pass mission -1 and not valiant). When asking
  // for the advert throws, the scene loads at once and the error is logged.
  static void StartBattle(GameMode mode, int mapIndex, int missionNumber, bool valiantMode);
  // Opens the scene of the stored map (AllScenes[currentMapIndex].RealSceneName) and sends the
  // start-battle event. A map index the catalogue does not know is logged and nothing loads.
  static void Load();
  static void SetBeforeBattleAdvert(BeforeBattleAdvert advert);
  // The battle is over and its closing fade done: the menu scene (the game data's StartScene)
  // loads after the interstitial that comes after a battle, installed by the advert side like
  // the one before (without it the menu loads at once).
  static void ReturnToMenu();
  static void SetAfterBattleAdvert(BeforeBattleAdvert advert);
};
