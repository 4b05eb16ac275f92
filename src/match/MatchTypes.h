#pragma once
// The small enumerations every battle system shares: sides, the state of the match and how a
// match is played out.
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

// The player is in Team1 in team fights; bots of a free-for-all or a mission have None.
enum class Team : int { None = 0, Team1 = 1, Team2 = 2, All = 3 };

enum class MatchState : int { Starting = 0, Playing = 1, Waiting = 2, Finishing = 3 };

// OneMacht: one match closed by an end-of-match summary (the only style Korvex plays).
enum class RoundStyle : int { Rounds = 0, OneMacht = 1 };

template <>
struct Engine::EnumMembers<Team> {
  static constexpr std::pair<Team, std::string_view> list[] = {
      {Team::None, "None"}, {Team::Team1, "Team1"}, {Team::Team2, "Team2"}, {Team::All, "All"}};
};

template <>
struct Engine::EnumMembers<MatchState> {
  static constexpr std::pair<MatchState, std::string_view> list[] = {{MatchState::Starting, "Starting"},
                                                                     {MatchState::Playing, "Playing"},
                                                                     {MatchState::Waiting, "Waiting"},
                                                                     {MatchState::Finishing, "Finishing"}};
};

template <>
struct Engine::EnumMembers<RoundStyle> {
  static constexpr std::pair<RoundStyle, std::string_view> list[] = {{RoundStyle::Rounds, "Rounds"},
                                                                     {RoundStyle::OneMacht, "OneMacht"}};
};
