#pragma once
// Helpers over the room and its players: sides, team scores, the local player's kills, deaths and
// score, team colours and names, and running an action after a delay.
#include <functional>
#include <string>

#include "match/MatchTypes.h"
#include "platform/core/Math.h"

namespace Engine {
class Component;
struct RoomPlayer;
}  // namespace Engine

class zn_Extensions {
 public:
  // The side stored in the player's "Team" property (None when it has none).
  static Team GetPlayerTeam(const Engine::RoomPlayer& player);
  static void SetPlayerTeam(Team team);
  // Adds `add` to the team's score in the room ("rTs1", "rTs2"); other sides have no score.
  static void SetTeamScore(Team team, int add);
  static int GetRoomScore(Team team);
  // Add to the local player's "Kills", "Deaths" and "Score".
  static void PostKill(int count);
  static void PostDeath(int count);
  static void PostScore(int points);
  static int GetPlayerProperty(const Engine::RoomPlayer& player, std::string_view key);
  static Engine::Vector4 GetTeamColor(Team team, float alpha);
  static const std::string& GetTeamName(Team team);
  // Runs `action` after `seconds` of game time, unless `host` is destroyed or deactivated first.
  static void InvokeAfter(Engine::Component& host, float seconds, std::function<void()> action);
};
