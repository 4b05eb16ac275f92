#pragma once
// Keys of the room's and the local player's custom properties.
#include <string_view>

namespace PropertiesKeys {
// The local player's properties.
inline constexpr std::string_view Team = "Team";
inline constexpr std::string_view Kills = "Kills";
inline constexpr std::string_view Deaths = "Deaths";
inline constexpr std::string_view Score = "Score";
// The room's properties.
inline constexpr std::string_view Team1Score = "rTs1";
inline constexpr std::string_view Team2Score = "rTs2";
inline constexpr std::string_view WithBots = "rWb";
inline constexpr std::string_view MatchTime = "rTr";       // seconds
inline constexpr std::string_view GameMode = "rGm";
inline constexpr std::string_view SceneName = "rLn";
inline constexpr std::string_view MatchStyle = "rGpr";     // a RoundStyle value
inline constexpr std::string_view Goal = "rG";
inline constexpr std::string_view FriendlyFire = "rFf";
inline constexpr std::string_view MaxPing = "rMp";
inline constexpr std::string_view Password = "rPsw";
inline constexpr std::string_view AutoTeamSelection = "rAt";
}  // namespace PropertiesKeys
