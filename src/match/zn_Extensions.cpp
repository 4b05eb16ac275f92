/*
 * Keeps sides, team scores and the local player's counters as integers in the JSON properties of
 * the room and its players, so the class holds no counters of its own. Each add reads the present
 * value, sums and writes the result back under the same key. Team colours and names come from
 * zn_GameData, and delayed actions run as a routine on a host component.
 */
#include "match/zn_Extensions.h"

#include "catalogue/GameData.h"
#include "match/PropertiesKeys.h"
#include "platform/core/Component.h"
#include "platform/core/OfflineRoom.h"

namespace {

// A missing key and a value that is not an integer both read as 0, so the first add to a counter
// starts from zero.
int ReadInt(const nlohmann::json& properties, std::string_view key) {
  const auto it = properties.find(key);
  return it != properties.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void AddToLocal(std::string_view key, int add) {
  const int now = ReadInt(Engine::OfflineRoom::LocalPlayer().customProperties, key);
  Engine::OfflineRoom::SetLocalPlayerProperties({{std::string(key), now + add}});
}

// An empty key marks a side without a score; callers must test for it before touching the room.
std::string_view ScoreKey(Team team) {
  return team == Team::Team1 ? PropertiesKeys::Team1Score : team == Team::Team2 ? PropertiesKeys::Team2Score : "";
}

// Both parameters are taken by value because the coroutine keeps them in its frame across the
// wait; a reference could dangle by then.
Engine::Routine RunAfter(float seconds, std::function<void()> action) {
  co_await Engine::WaitSeconds(seconds);
  action();
}

}  // namespace

Team zn_Extensions::GetPlayerTeam(const Engine::RoomPlayer& player) {
  const auto team = static_cast<Team>(ReadInt(player.customProperties, PropertiesKeys::Team));
  // The cast accepts any integer, so a number outside the enum is turned into None here.
  return Engine::IsDefinedEnum(team) ? team : Team::None;
}

void zn_Extensions::SetPlayerTeam(Team team) {
  Engine::OfflineRoom::SetLocalPlayerProperties({{std::string(PropertiesKeys::Team), static_cast<int>(team)}});
}

void zn_Extensions::SetTeamScore(Team team, int add) {
  const std::string_view key = ScoreKey(team);
  if (key.empty()) return;
  const int now = ReadInt(Engine::OfflineRoom::CustomProperties(), key);
  Engine::OfflineRoom::SetCustomProperties({{std::string(key), now + add}});
}

int zn_Extensions::GetRoomScore(Team team) {
  const std::string_view key = ScoreKey(team);
  return key.empty() ? 0 : ReadInt(Engine::OfflineRoom::CustomProperties(), key);
}

void zn_Extensions::PostKill(int count) { AddToLocal(PropertiesKeys::Kills, count); }
void zn_Extensions::PostDeath(int count) { AddToLocal(PropertiesKeys::Deaths, count); }
void zn_Extensions::PostScore(int points) { AddToLocal(PropertiesKeys::Score, points); }

int zn_Extensions::GetPlayerProperty(const Engine::RoomPlayer& player, std::string_view key) {
  return ReadInt(player.customProperties, key);
}

Engine::Vector4 zn_Extensions::GetTeamColor(Team team, float alpha) {
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  Engine::Vector4 color = team == Team::Team1 ? data.Team1Color : team == Team::Team2 ? data.Team2Color : Engine::Vector4(1.0f);
  color.a = alpha;
  return color;
}

const std::string& zn_Extensions::GetTeamName(Team team) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  return team == Team::Team1 ? data.Team1Name : team == Team::Team2 ? data.Team2Name : kNone;
}

void zn_Extensions::InvokeAfter(Engine::Component& host, float seconds, std::function<void()> action) {
  host.StartRoutine(RunAfter(seconds, std::move(action)));
}
