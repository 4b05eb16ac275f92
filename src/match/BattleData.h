#pragma once
// The battle chosen in the menu and its result, kept across the scene change into the battle and
// back. Process state: a simulated restart sets it back to a free-for-all with no result.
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
  int currentMissionNumber = 0;  // -1 for battles that are not missions
  GameMode currentGameMode = GameMode::FFA;
  int currentMapIndex = 0;
  MatchResult matchResult = MatchResult::None;
  bool isValiantMode = false;

  // The one record of this run.
  static BattleData& Current();
};
